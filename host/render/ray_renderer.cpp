#include "ray_renderer.h"

#include <tbb/enumerable_thread_specific.h>
#include <tbb/task_arena.h>

#include <atomic>

#include "tile_tracer.h"
#include "tiles.h"

namespace hexaform::render {

// The shapes an acceleration structure was built from, kept to tell whether the next scene can
// use it.
struct RayRenderer::BuiltShapes {
  BuiltShapes(RTCDevice device, const RenderScene& scene, MeshPlacement meshes,
              MeshStructures reusable)
      : shapes(shapesOf(scene)), embree(device, shapes, meshes, std::move(reusable)) {}
  RenderScene shapes;  // holds the buffers the acceleration structure reads: declared first
  EmbreeScene embree;
};

RayRenderer::RayRenderer(MeshPlacement meshes) : device_(rtcNewDevice(nullptr)), meshes_(meshes) {}

std::shared_ptr<const RayRenderer::BuiltShapes> RayRenderer::shapesFor(const RenderScene& scene) {
  MeshStructures reusable;
  {
    std::lock_guard lock(lastMutex_);
    if (last_ && sameShapes(last_->shapes, scene)) return last_;
    if (last_) reusable = last_->embree.meshStructures();
    last_.reset();  // not kept beside the new one: renders still using it hold their own
  }
  // Built outside the lock, so that a second job's render need not wait for this one's build.
  auto built =
      std::make_shared<const BuiltShapes>(device_.get(), scene, meshes_, std::move(reusable));
  scenesBuilt_.fetch_add(1);
  meshesBuilt_.fetch_add(built->embree.meshesBuilt());
  if (built->embree.error().empty()) {
    std::lock_guard lock(lastMutex_);
    last_ = built;
  }
  return built;
}

RenderOutcome RayRenderer::render(const RenderScene& scene, const RenderOptions& options,
                                  Image& image, const RenderHooks& hooks) {
  image = Image();
  if (auto p = optionsProblem(options); !p.empty()) return {RenderStatus::Failed, p};
  if (auto p = sceneProblem(scene); !p.empty()) return {RenderStatus::Failed, p};
  if (!device_) return {RenderStatus::Failed, "the ray tracer could not start"};

  const std::shared_ptr<const BuiltShapes> built = shapesFor(scene);
  if (!built->embree.error().empty()) return {RenderStatus::Failed, built->embree.error()};

  image = Image(options.width, options.height);
  const TileTracer tracer(scene, built->embree, options);
  const TileGrid grid(
      options.width, options.height,
      tileSizeFor(options.width, options.height, tbb::this_task_arena::max_concurrency()));
  tbb::enumerable_thread_specific<BandRays> scratch;  // each thread's rays, kept from tile to tile
  std::atomic<std::uint64_t> rays{0};
  const RenderStatus status = runTiles(
      grid, hooks,
      [&](const Tile& t) {
        rays.fetch_add(tracer.traceTile(t, scratch.local(), image), std::memory_order_relaxed);
      },
      TileThreads::All);
  return {status, status == RenderStatus::Stopped ? "stopped" : "", rays.load()};
}

}  // namespace hexaform::render
