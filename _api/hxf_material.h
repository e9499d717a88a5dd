// Materials of a document: named nodes with a settings container.
#ifndef HXF_MATERIAL_H
#define HXF_MATERIAL_H

#include "hxf_node.h"

class BaseMaterial : public BaseList2D {
 public:
  // A new material owned by the caller until a document takes it over, or null.
  static BaseMaterial* Alloc();
  static void Free(BaseMaterial*& mat) { HxfFreeNode(mat); }
  BaseMaterial* GetNext() { return static_cast<BaseMaterial*>(BaseList2D::GetNext()); }
};

#endif
