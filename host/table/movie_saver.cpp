// Movie-saver group: image sequences and movies written frame by frame.
#include "groups.h"

namespace hexaform {

namespace movie_saver_group {}  // namespace movie_saver_group

template <>
const HxfMovieSaverGroup* hostGroup<HxfMovieSaverGroup>() {
  static const HxfMovieSaverGroup filled = [] {
    HxfMovieSaverGroup group{};
#define HXF_GROUP_NS movie_saver_group
#define HXF_GROUP_LIST "../../_api/table/movie_saver.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
