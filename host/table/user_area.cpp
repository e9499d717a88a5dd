// User-area group: self-drawn areas of dialogs.
#include "groups.h"

namespace hexaform {

namespace user_area_group {}  // namespace user_area_group

template <>
const HxfUserAreaGroup* hostGroup<HxfUserAreaGroup>() {
  static const HxfUserAreaGroup filled = [] {
    HxfUserAreaGroup group{};
#define HXF_GROUP_NS user_area_group
#define HXF_GROUP_LIST "hxf_table/user_area.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
