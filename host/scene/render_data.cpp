#include "render_data.h"

namespace hexaform::scene {

RenderData RenderData::defaults() {
  RenderData rd;
  rd.settings.set(RS_WIDTH, int32_t{320});
  rd.settings.set(RS_HEIGHT, int32_t{240});
  rd.settings.set(RS_FRAMEMODE, int32_t{FRAME_MODE_CURRENT});
  rd.settings.set(RS_FRAMEFROM, Time(0, 30));
  rd.settings.set(RS_FRAMETO, Time(90, 30));
  rd.settings.set(RS_FPS, 30.0);
  rd.settings.set(RS_PATH, FilePath{});
  rd.settings.set(RS_FRAMESTEP, int32_t{1});
  return rd;
}

}  // namespace hexaform::scene
