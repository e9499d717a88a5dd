// Link group: links and their resolution in a document.
#include "groups.h"

namespace hexaform {

namespace link_group {}  // namespace link_group

template <>
const HxfLinkGroup* hostGroup<HxfLinkGroup>() {
  static const HxfLinkGroup filled = [] {
    HxfLinkGroup group{};
#define HXF_GROUP_NS link_group
#define HXF_GROUP_LIST "../../_api/table/link.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
