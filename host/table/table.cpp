#include "groups.h"

namespace hexaform {

HxfTable makeTable(int32 version) {
  HxfTable table{};
  table.version = version;
#define HXF_FILL_GROUP(number, type, member) table.member = hostGroup<type>();
  HXF_GROUPS(HXF_FILL_GROUP)
#undef HXF_FILL_GROUP
  return table;
}

}  // namespace hexaform
