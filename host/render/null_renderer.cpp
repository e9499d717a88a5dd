#include "null_renderer.h"

#include "tiles.h"

namespace hexaform::render {

RenderOutcome NullRenderer::render(const RenderScene& scene, const RenderOptions& options,
                                   Image& image, const RenderHooks& hooks) {
  image = Image();
  if (auto p = optionsProblem(options); !p.empty()) return {RenderStatus::Failed, p};
  if (auto p = sceneProblem(scene); !p.empty()) return {RenderStatus::Failed, p};
  // Without pixel work the workers would race through the tiles before a stop could be seen;
  // on the calling thread alone every tile brings one progress call and one stop test.
  const RenderStatus status = runTiles(
      TileGrid(options.width, options.height), hooks, [](const Tile&) {}, TileThreads::CallingOnly);
  // A placeholder is never the size it stands for, so a resumed render never keeps it.
  image = options.width == 1 && options.height == 1 ? Image(2, 1) : Image(1, 1);
  return {status, status == RenderStatus::Stopped ? "stopped" : ""};
}

}  // namespace hexaform::render
