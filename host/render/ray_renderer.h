// The host's ray tracer: Embree for intersections, TBB for tiles in parallel. Direct light from
// point lights with hard shadows, an ambient term, anti-aliasing by jittered strata.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "embree_scene.h"
#include "renderer.h"

namespace hexaform::render {

// render() may run on several threads at once (two jobs rendering two documents). The
// acceleration structure of the last scene is kept and used again while only the camera, the
// lights or the colours change, as from one rig camera to the next within a frame; any change of
// a shape, its placement or its material builds a new one.
class RayRenderer final : public Renderer {
 public:
  RayRenderer();
  RenderOutcome render(const RenderScene& scene, const RenderOptions& options, Image& image,
                       const RenderHooks& hooks) override;

  // How many acceleration structures render() has built so far.
  int scenesBuilt() const { return scenesBuilt_.load(); }

 private:
  struct BuiltShapes;
  std::shared_ptr<const BuiltShapes> shapesFor(const RenderScene& scene);

  EmbreeDevice device_;
  std::mutex lastMutex_;
  std::shared_ptr<const BuiltShapes> last_;  // guarded by lastMutex_
  std::atomic<int> scenesBuilt_{0};
};

}  // namespace hexaform::render
