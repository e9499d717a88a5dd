// Scene objects and cameras.
#ifndef HXF_OBJECT_H
#define HXF_OBJECT_H

#include "hxf_document_codes.h"
#include "hxf_node.h"

// Object types.
enum {
  Onull = OBJECT_TYPE_NULL,
  Ocamera,
  Olight,
  Osphere,
  Ocube,
  Oplane,
  Omesh,
};

class BaseObject : public BaseList2D {
 public:
  // A new object of the type owned by the caller, or null.
  static BaseObject* Alloc(int32 type);
  static void Free(BaseObject*& op) { HxfFreeNode(op); }

  BaseObject* GetNext() { return static_cast<BaseObject*>(BaseList2D::GetNext()); }
  BaseObject* GetDown() { return static_cast<BaseObject*>(BaseList2D::GetDown()); }
  BaseObject* GetUp() { return static_cast<BaseObject*>(BaseList2D::GetUp()); }

  int32 GetEditorMode();
  void SetEditorMode(int32 mode);
  // Visibility in renders from 0 to 1, given the parent's: the object's own render mode
  // decides, MODE_UNDEF follows the parent.
  double GetVisibility(double parent);
};

class CameraObject : public BaseObject {
 public:
  static CameraObject* Alloc() { return static_cast<CameraObject*>(BaseObject::Alloc(Ocamera)); }
};

#endif
