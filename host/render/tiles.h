// The picture cut into square tiles, and the run that renders them in parallel while the calling
// thread reports progress and asks whether to stop.
#pragma once

#include <functional>

#include "renderer.h"

namespace hexaform::render {

struct Tile {
  int x0, y0, x1, y1;  // pixel rectangle, end exclusive
};

class TileGrid {
 public:
  static constexpr int kTileSize = 32;

  TileGrid(int width, int height, int tileSize = kTileSize);
  int count() const { return columns_ * rows_; }
  // Tiles in reading order, the last column and row cut to the picture.
  Tile tile(int index) const;

 private:
  int width_, height_, size_, columns_, rows_;
};

// The tile size for a picture shared by `threads`: kTileSize, halved (down to 8 pixels) while
// the picture would give fewer than eight tiles per thread, so that a small view keeps every
// thread busy to its end.
int tileSizeFor(int width, int height, int threads);

enum class TileThreads {
  All,          // the TBB workers and the calling thread
  CallingOnly,  // the calling thread alone: one progress call per tile, stops exactly where asked
};

// Runs `work` once for every tile and returns Completed or Stopped. `hooks` are only called on
// the calling thread: progress 0 first, then after each tile the calling thread finishes, then 1
// when every tile is done; the stop test before the first tile and after each tile the calling
// thread finishes. Once it answers true, no further tile starts.
RenderStatus runTiles(const TileGrid& grid, const RenderHooks& hooks,
                      const std::function<void(const Tile&)>& work, TileThreads threads);

}  // namespace hexaform::render
