// List-object group: what every node of the host's scene hierarchy offers.
#include "groups.h"

namespace hexaform {

namespace list_object_group {}  // namespace list_object_group

template <>
const HxfListObjectGroup* hostGroup<HxfListObjectGroup>() {
  static const HxfListObjectGroup filled = [] {
    HxfListObjectGroup group{};
#define HXF_GROUP_NS list_object_group
#define HXF_GROUP_LIST "../../_api/table/list_object.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
