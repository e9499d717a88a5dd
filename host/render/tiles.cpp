#include "tiles.h"

#include <tbb/task_arena.h>
#include <tbb/task_group.h>

#include <algorithm>
#include <atomic>

namespace hexaform::render {

TileGrid::TileGrid(int width, int height, int tileSize)
    : width_(width),
      height_(height),
      size_(tileSize),
      columns_((width + tileSize - 1) / tileSize),
      rows_((height + tileSize - 1) / tileSize) {}

Tile TileGrid::tile(int index) const {
  const int x0 = (index % columns_) * size_;
  const int y0 = (index / columns_) * size_;
  return {x0, y0, std::min(x0 + size_, width_), std::min(y0 + size_, height_)};
}

int tileSizeFor(int width, int height, int threads) {
  constexpr int kSmallest = 8, kTilesPerThread = 8;
  int size = TileGrid::kTileSize;
  while (size > kSmallest && TileGrid(width, height, size).count() < kTilesPerThread * threads)
    size /= 2;
  return size;
}

namespace {

// Tiles handed out one at a time to whoever asks next; `halted` makes every taker stop.
struct TileQueue {
  std::atomic<int> next{0};
  std::atomic<int> finished{0};
  std::atomic<bool> halted{false};
  int count;

  // Renders the next tile; false when none is left or the run was halted.
  bool renderNext(const TileGrid& grid, const std::function<void(const Tile&)>& work) {
    if (halted.load(std::memory_order_relaxed)) return false;
    const int index = next.fetch_add(1);
    if (index >= count) return false;
    work(grid.tile(index));
    finished.fetch_add(1);
    return true;
  }
};

void report(const RenderHooks& hooks, double fraction) {
  if (hooks.progress) hooks.progress(fraction);
}

}  // namespace

RenderStatus runTiles(const TileGrid& grid, const RenderHooks& hooks,
                      const std::function<void(const Tile&)>& work, TileThreads threads) {
  TileQueue queue;
  queue.count = grid.count();
  report(hooks, 0.0);

  // A stop asked for before the render begins leaves every tile untouched.
  if (hooks.stop && hooks.stop()) return RenderStatus::Stopped;

  // Helpers run on the TBB workers; without workers they run at wait(), find the queue empty and
  // return, so a single thread renders everything itself.
  tbb::task_group helpers;
  const int helperCount =
      threads == TileThreads::All ? std::max(0, tbb::this_task_arena::max_concurrency() - 1) : 0;
  for (int i = 0; i < helperCount; ++i)
    helpers.run([&] {
      while (queue.renderNext(grid, work)) {
      }
    });

  int reported = 0;
  while (queue.renderNext(grid, work)) {
    const int finished = queue.finished.load();
    if (finished > reported && finished < queue.count) {
      reported = finished;
      report(hooks, double(finished) / queue.count);
    }
    if (hooks.stop && hooks.stop()) {
      queue.halted = true;
      break;
    }
  }
  helpers.wait();
  if (queue.halted) return RenderStatus::Stopped;
  report(hooks, 1.0);
  return RenderStatus::Completed;
}

}  // namespace hexaform::render
