// The host's ray tracer: Embree for intersections, TBB for tiles in parallel. Direct light from
// point lights with hard shadows, an ambient term, anti-aliasing by jittered strata.
#pragma once

#include "embree_scene.h"
#include "renderer.h"

namespace hexaform::render {

// render() may run on several threads at once (two jobs rendering two documents); each call
// builds its own acceleration structure.
class RayRenderer final : public Renderer {
 public:
  RayRenderer();
  RenderOutcome render(const RenderScene& scene, const RenderOptions& options, Image& image,
                       const RenderHooks& hooks) override;

 private:
  EmbreeDevice device_;
};

}  // namespace hexaform::render
