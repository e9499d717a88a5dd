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
// a shape, its placement or its material builds a new one. That one places the instanced meshes
// it shares with the last scene as they were built: only an instanced mesh whose points,
// triangles or surface changed is built again.
class RayRenderer final : public Renderer {
 public:
  explicit RayRenderer(MeshPlacement meshes = kMeshesInWorld);
  RenderOutcome render(const RenderScene& scene, const RenderOptions& options, Image& image,
                       const RenderHooks& hooks) override;

  // How many acceleration structures render() has built so far, and how many meshes' structures
  // within them.
  int scenesBuilt() const { return scenesBuilt_.load(); }
  int meshesBuilt() const { return meshesBuilt_.load(); }

 private:
  struct BuiltShapes;
  std::shared_ptr<const BuiltShapes> shapesFor(const RenderScene& scene);

  EmbreeDevice device_;
  const MeshPlacement meshes_;
  std::mutex lastMutex_;
  std::shared_ptr<const BuiltShapes> last_;  // guarded by lastMutex_
  std::atomic<int> scenesBuilt_{0};
  std::atomic<int> meshesBuilt_{0};
};

}  // namespace hexaform::render
