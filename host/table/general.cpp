// General group: the record, filled from the families in general_*.cpp.
#include "general.h"

#include "groups.h"

namespace hexaform {

template <>
const HxfGeneralGroup* hostGroup<HxfGeneralGroup>() {
  static const HxfGeneralGroup filled = [] {
    HxfGeneralGroup group{};
#define HXF_GROUP_NS general_group
#define HXF_GROUP_LIST "hxf_table/general.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
