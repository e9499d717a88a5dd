// Render data: one named set of render settings, a settings container keyed by the RS_ keys.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "value.h"

namespace hexaform::scene {

// Keys of the render settings and the kind of value each holds.
enum RenderKey : int32_t {
  RS_WIDTH = 5008,      // int: image width in pixels
  RS_HEIGHT = 5009,     // int: image height in pixels
  RS_FRAMEMODE = 5016,  // int: a FrameMode
  RS_FRAMEFROM = 5017,  // time: first frame of the manual range
  RS_FRAMETO = 5018,    // time: last frame of the manual range
  RS_FPS = 5020,        // real: frames per second
  RS_PATH = 5041,       // path: output image file
  RS_FRAMESTEP = 5081,  // int: render every n-th frame
};

// Which frames a render covers.
enum FrameMode : int32_t {
  FRAME_MODE_MANUAL = 0,   // RS_FRAMEFROM .. RS_FRAMETO
  FRAME_MODE_CURRENT = 1,  // the document's current time
  FRAME_MODE_ALL = 2,      // the document's min .. max time
  FRAME_MODE_PREVIEW = 3,  // the document's loop range
};

struct RenderData {
  std::string name = "Render Settings";
  Settings settings;
  // In the order they apply; a list, so that a node keeps its place while others come and go.
  std::list<NamedSettings> videoPosts;
  std::list<NamedSettings> multipasses;

  // 320x240, the current frame, manual range 0 .. 90/30 s, 30 fps, step 1, no output path.
  static RenderData defaults();
  bool operator==(const RenderData&) const = default;
};

}  // namespace hexaform::scene
