// Variant group: GeData values built by the host.
#include "groups.h"

namespace hexaform {

namespace variant_group {}  // namespace variant_group

template <>
const HxfVariantGroup* hostGroup<HxfVariantGroup>() {
  static const HxfVariantGroup filled = [] {
    HxfVariantGroup group{};
#define HXF_GROUP_NS variant_group
#define HXF_GROUP_LIST "../../_api/table/variant.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
