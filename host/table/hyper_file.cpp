// Hyper-file group: HyperFile, the host's chunked scene-file stream.
#include "groups.h"

namespace hexaform {

namespace hyper_file_group {}  // namespace hyper_file_group

template <>
const HxfHyperFileGroup* hostGroup<HxfHyperFileGroup>() {
  static const HxfHyperFileGroup filled = [] {
    HxfHyperFileGroup group{};
#define HXF_GROUP_NS hyper_file_group
#define HXF_GROUP_LIST "../../_api/table/hyper_file.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
