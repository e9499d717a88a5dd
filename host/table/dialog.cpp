// Dialog group: dialogs and their gadgets.
#include "groups.h"

namespace hexaform {

namespace dialog_group {}  // namespace dialog_group

template <>
const HxfDialogGroup* hostGroup<HxfDialogGroup>() {
  static const HxfDialogGroup filled = [] {
    HxfDialogGroup group{};
#define HXF_GROUP_NS dialog_group
#define HXF_GROUP_LIST "hxf_table/dialog.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
