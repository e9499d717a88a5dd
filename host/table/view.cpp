// View group: the views of a document.
#include "groups.h"

namespace hexaform {

namespace view_group {}  // namespace view_group

template <>
const HxfViewGroup* hostGroup<HxfViewGroup>() {
  static const HxfViewGroup filled = [] {
    HxfViewGroup group{};
#define HXF_GROUP_NS view_group
#define HXF_GROUP_LIST "../../_api/table/view.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
