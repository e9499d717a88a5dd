// File-browse group: folder listings and volumes.
#include "groups.h"

namespace hexaform {

namespace file_browse_group {}  // namespace file_browse_group

template <>
const HxfFileBrowseGroup* hostGroup<HxfFileBrowseGroup>() {
  static const HxfFileBrowseGroup filled = [] {
    HxfFileBrowseGroup group{};
#define HXF_GROUP_NS file_browse_group
#define HXF_GROUP_LIST "../../_api/table/file_browse.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
