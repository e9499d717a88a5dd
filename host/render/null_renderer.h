// A renderer that draws nothing: the same tiles, progress calls and stop behaviour as the ray
// tracer, but no pixel work, so that tests of whatever drives a renderer stay fast.
#pragma once

#include "renderer.h"

namespace hexaform::render {

class NullRenderer final : public Renderer {
 public:
  // The image is a single transparent black pixel, whatever the requested size.
  RenderOutcome render(const RenderScene& scene, const RenderOptions& options, Image& image,
                       const RenderHooks& hooks) override;
};

}  // namespace hexaform::render
