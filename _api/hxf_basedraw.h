// A view of a document; the render view's camera is the one the renderer looks through.
#ifndef HXF_BASEDRAW_H
#define HXF_BASEDRAW_H

#include "hxf_node.h"

class BaseDraw : public BaseList2D {
 public:
  // From now on the view looks through camera.
  void SetViewCamera(BaseObject* camera, Bool animate = false);
  // The camera the view looks through, null for its own editor camera.
  BaseObject* GetSceneCamera(BaseDocument* doc);
};

#endif
