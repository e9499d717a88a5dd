// Handle classes stand for host objects: the plug-in never declares their fields, and a
// pointer to one is the host's own pointer to the object.
#ifndef HXF_HANDLE_H
#define HXF_HANDLE_H

#include "hxf_boundary.h"

class BaseDocument;
class BaseList2D;
class HXFAtom;
class BaseObject;
class BaseMaterial;
class AliasTrans;

template <class T>
HxfNode* HxfNodeOf(T* handle) {
  return reinterpret_cast<HxfNode*>(handle);
}
template <class T>
T* HxfHandleOf(HxfNode* node) {
  return reinterpret_cast<T*>(node);
}

#endif
