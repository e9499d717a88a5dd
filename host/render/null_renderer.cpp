#include "null_renderer.h"

#include "tiles.h"

namespace hexaform::render {

RenderOutcome NullRenderer::render(const RenderScene& scene, const RenderOptions& options,
                                   Image& image, const RenderHooks& hooks) {
  image = Image();
  if (auto p = optionsProblem(options); !p.empty()) return {RenderStatus::Failed, p};
  if (auto p = sceneProblem(scene); !p.empty()) return {RenderStatus::Failed, p};
  const RenderStatus status =
      runTiles(TileGrid(options.width, options.height), hooks, [](const Tile&) {});
  image = Image(1, 1);
  return {status, status == RenderStatus::Stopped ? "stopped" : ""};
}

}  // namespace hexaform::render
