// User-area group: self-drawn areas of dialogs.
#include "../hosting/host.h"
#include "groups.h"

namespace hexaform {

namespace user_area_group {

// No gadget of this host is attached to a plug-in's area object yet, so no area has one.
void* GetObject(HxfUserArea*) { return nullptr; }

}  // namespace user_area_group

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
