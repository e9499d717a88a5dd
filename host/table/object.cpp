// Object group: objects and cameras.
#include "groups.h"

namespace hexaform {

namespace object_group {}  // namespace object_group

template <>
const HxfObjectGroup* hostGroup<HxfObjectGroup>() {
  static const HxfObjectGroup filled = [] {
    HxfObjectGroup group{};
#define HXF_GROUP_NS object_group
#define HXF_GROUP_LIST "../../_api/table/object.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
