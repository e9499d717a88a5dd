// Node-method group: methods of the host's node classes.
#include "groups.h"

namespace hexaform {

namespace node_method_group {}  // namespace node_method_group

template <>
const HxfNodeMethodGroup* hostGroup<HxfNodeMethodGroup>() {
  static const HxfNodeMethodGroup filled = [] {
    HxfNodeMethodGroup group{};
#define HXF_GROUP_NS node_method_group
#define HXF_GROUP_LIST "../../_api/table/node_method.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
