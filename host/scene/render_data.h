// Render data: one named set of render settings, a settings container keyed by the RS_ keys.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "hxf_document_codes.h"
#include "value.h"

namespace hexaform::scene {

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
