// File group: BaseFile and AESFile.
#include "groups.h"

namespace hexaform {

namespace file_group {}  // namespace file_group

template <>
const HxfFileGroup* hostGroup<HxfFileGroup>() {
  static const HxfFileGroup filled = [] {
    HxfFileGroup group{};
#define HXF_GROUP_NS file_group
#define HXF_GROUP_LIST "../../_api/table/file.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
