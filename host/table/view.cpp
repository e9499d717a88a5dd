// View group: the views of a document.
#include "../hosting/host.h"
#include "groups.h"

namespace hexaform {

namespace view_group {

void SetSceneCamera(HxfNode* view, HxfNode* camera, Bool) {
  scene::View* v = Nodes::view(view);
  if (!v) return;
  scene::Object* object = Nodes::object(camera);
  // Only an object of the view's own document: anything else would outlive its document here.
  if (object && Nodes::of(camera)->document != Nodes::of(view)->document) return;
  v->camera = object;
}

HxfNode* GetSceneCamera(HxfNode* view, HxfNode*) {
  scene::View* v = Nodes::view(view);
  scene::Document* doc = v ? Nodes::of(view)->document : nullptr;
  return doc ? Host::current().nodes().handle(*doc, v->camera) : nullptr;
}

}  // namespace view_group

template <>
const HxfViewGroup* hostGroup<HxfViewGroup>() {
  static const HxfViewGroup filled = [] {
    HxfViewGroup group{};
#define HXF_GROUP_NS view_group
#define HXF_GROUP_LIST "hxf_table/view.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
