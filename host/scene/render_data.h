// Render data: one named set of render settings, a settings container keyed by the RS_ keys.
#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "hxf_document_codes.h"
#include "value.h"

namespace hexaform::scene {

// Samples per pixel of settings that name none: the fewest whose edges in the demo are within
// 1/255 of a 256-sample picture on average (benchmarks/edge_samples).
inline constexpr int32_t kDefaultSamples = 36;

struct RenderData {
  std::string name = "Render Settings";
  Settings settings;
  // In the order they apply; a list, so that a node keeps its place while others come and go.
  std::list<NamedSettings> videoPosts;
  std::list<NamedSettings> multipasses;

  // 320x240, the current frame, manual range 0 .. 90/30 s, 30 fps, step 1, no output path,
  // kDefaultSamples.
  static RenderData defaults();
  bool operator==(const RenderData&) const = default;
};

// The name a scene file gives a render setting the host knows ("width" for RS_WIDTH, ...); null
// for any other key, a plug-in's own, which the file keeps by number.
const char* renderSettingName(int32_t key);
// The key of a render setting's name; nothing for a name the host does not know.
std::optional<int32_t> renderSettingKey(std::string_view name);

}  // namespace hexaform::scene
