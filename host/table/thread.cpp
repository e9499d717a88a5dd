// Thread group: threads, pools, semaphores and signals.
#include "groups.h"

namespace hexaform {

namespace thread_group {}  // namespace thread_group

template <>
const HxfThreadGroup* hostGroup<HxfThreadGroup>() {
  static const HxfThreadGroup filled = [] {
    HxfThreadGroup group{};
#define HXF_GROUP_NS thread_group
#define HXF_GROUP_LIST "../../_api/table/thread.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
