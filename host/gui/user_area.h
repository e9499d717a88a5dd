// A user area as the host keeps it: the plug-in's object bound to a user-area gadget, its size,
// the pixels it drew and the operations of its latest drawing.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "area_canvas.h"

namespace hexaform::gui {

struct UserArea {
  int32_t serial = 0;  // the host's number of the area
  int32_t dialog = 0;  // the number of its dialog
  int32_t gadget = 0;  // the gadget's ID
  void* object = nullptr;
  int32_t usermode = 0;
  int32_t minW = 0, minH = 0;  // the minimum size the area asked for
  bool started = false;        // initialised and sized in an open window
  AreaCanvas canvas;
  nlohmann::json drawing = nlohmann::json::array();  // operations since the last 'bDRA' began
  int64_t draws = 0;
  int64_t timerId = 0;
  int32_t timerMs = 0;

  int32_t width() const { return canvas.width(); }
  int32_t height() const { return canvas.height(); }
  // Records a drawing operation: its name and arguments.
  void record(nlohmann::json op) { drawing.push_back(std::move(op)); }
};

}  // namespace hexaform::gui
