// Bitmap group: bitmaps and image loading.
#include "groups.h"

namespace hexaform {

namespace bitmap_group {}  // namespace bitmap_group

template <>
const HxfBitmapGroup* hostGroup<HxfBitmapGroup>() {
  static const HxfBitmapGroup filled = [] {
    HxfBitmapGroup group{};
#define HXF_GROUP_NS bitmap_group
#define HXF_GROUP_LIST "../../_api/table/bitmap.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
