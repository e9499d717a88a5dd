/*
 * Sets and reads the camera of a view through the host, converting between handles and nodes.
 */
#include "hxf_basedraw.h"

#include "hxf_os.h"

void BaseDraw::SetViewCamera(BaseObject* camera, Bool animate) {
  t_HXFOS->view->SetSceneCamera(HxfNodeOf(this), HxfNodeOf(camera), animate);
}
BaseObject* BaseDraw::GetSceneCamera(BaseDocument* doc) {
  return HxfHandleOf<BaseObject>(t_HXFOS->view->GetSceneCamera(HxfNodeOf(this), HxfNodeOf(doc)));
}
