// A renderer that draws nothing: the same tiles, progress calls and stop behaviour as the ray
// tracer, but no pixel work, so that tests of whatever drives a renderer stay fast. It works on
// the calling thread alone, so its hooks are called the same way on every run: progress 0, then
// once after each tile, then 1; the stop test before each tile.
#pragma once

#include "renderer.h"

namespace hexaform::render {

class NullRenderer final : public Renderer {
 public:
  // The image is a placeholder: a single transparent black pixel whatever the requested size
  // (two side by side for a render of one pixel), never of the size it stands for.
  RenderOutcome render(const RenderScene& scene, const RenderOptions& options, Image& image,
                       const RenderHooks& hooks) override;
};

}  // namespace hexaform::render
