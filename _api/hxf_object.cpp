/*
 * Passes object creation, editor mode and visibility to the host's object table, converting
 * between the plug-in's handles and the host's nodes.
 */
#include "hxf_object.h"

#include "hxf_os.h"

BaseObject* BaseObject::Alloc(int32 type) {
  return HxfHandleOf<BaseObject>(t_HXFOS->object->Alloc(type));
}
int32 BaseObject::GetEditorMode() { return t_HXFOS->object->GetEditorMode(HxfNodeOf(this)); }
double BaseObject::GetVisibility(double parent) {
  return t_HXFOS->object->GetVisibility(HxfNodeOf(this), parent);
}
void BaseObject::SetEditorMode(int32 mode) {
  t_HXFOS->object->SetEditorMode(HxfNodeOf(this), mode);
}
