// Progress and stop behaviour, the same for the ray tracer and the null renderer.
#include <gtest/gtest.h>
#include <tbb/task_arena.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "fixtures.h"
#include "render/null_renderer.h"
#include "render/ray_renderer.h"
#include "render/tiles.h"

namespace hexaform::render {
namespace {

struct HookLog {
  std::vector<double> progress;
  std::vector<std::thread::id> callers;
  int stopQuestions = 0;
};

RenderHooks logging(HookLog& log, std::function<bool(const HookLog&)> stopWhen) {
  return {[&log](double p) {
            log.progress.push_back(p);
            log.callers.push_back(std::this_thread::get_id());
          },
          [&log, stopWhen] {
            ++log.stopQuestions;
            log.callers.push_back(std::this_thread::get_id());
            return stopWhen(log);
          }};
}

// 200 x 150 is 7 x 5 tiles of the full size.
constexpr int kWidth = 200, kHeight = 150, kTiles = 35;

class EveryRenderer : public ::testing::TestWithParam<const char*> {
 protected:
  bool null() const { return std::string(GetParam()) == "Null"; }
  std::unique_ptr<Renderer> make() const {
    if (null()) return std::make_unique<NullRenderer>();
    return std::make_unique<RayRenderer>();
  }
  // The ray tracer cuts a small picture finer, to keep every thread busy.
  int tiles() const {
    if (null()) return kTiles;
    const int threads = tbb::this_task_arena::max_concurrency();
    return TileGrid(kWidth, kHeight, tileSizeFor(kWidth, kHeight, threads)).count();
  }
};

TEST_P(EveryRenderer, ProgressRunsFromZeroToOneOnTheCallingThread) {
  HookLog log;
  Image image;
  const auto r = make()->render(testing::sphereAhead(), {kWidth, kHeight, 1}, image,
                                logging(log, [](const HookLog&) { return false; }));
  EXPECT_EQ(r.status, RenderStatus::Completed);
  ASSERT_GE(log.progress.size(), 2u);
  EXPECT_EQ(log.progress.front(), 0.0);
  EXPECT_EQ(log.progress.back(), 1.0);
  for (std::size_t i = 1; i < log.progress.size(); ++i)
    EXPECT_GT(log.progress[i], log.progress[i - 1]);
  EXPECT_GE(log.stopQuestions, 1);
  EXPECT_LE(log.stopQuestions, tiles() + 1);
  for (auto id : log.callers) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_P(EveryRenderer, AStopAfterTheFirstProgressCallEndsTheRenderEarly) {
  HookLog log;
  Image image;
  const auto r = make()->render(testing::sphereAhead(), {kWidth, kHeight, 1}, image,
                                logging(log, [](const HookLog& l) { return !l.progress.empty(); }));
  EXPECT_EQ(r.status, RenderStatus::Stopped);
  EXPECT_EQ(r.message, "stopped");
  EXPECT_EQ(log.progress, std::vector<double>{0.0});  // nothing after the stop, and never 1
  EXPECT_EQ(log.stopQuestions, 1);
}

// The one worker of `arena`, held for as long as this lives, so that a render's helpers wait
// for it: the calling thread is then the only one drawing, however the system schedules the
// threads, and the helpers run at the render's end, when they must find it stopped.
class HeldWorker {
 public:
  explicit HeldWorker(tbb::task_arena& arena) {
    arena.enqueue([this] {
      set(started_);
      released_.wait(false);
      set(finished_);
    });
    started_.wait(false);
  }
  ~HeldWorker() {
    set(released_);
    finished_.wait(false);
  }

 private:
  static void set(std::atomic<bool>& flag) {
    flag = true;
    flag.notify_all();
  }
  std::atomic<bool> started_{false}, released_{false}, finished_{false};
};

TEST_P(EveryRenderer, AStopHalfwayKeepsTheProgressBelowOne) {
  HookLog log;
  Image image;
  tbb::task_arena arena(2, 1);
  HeldWorker worker(arena);
  RenderScene scene = testing::sphereAhead();
  scene.background = {0.2f, 0.2f, 0.2f};  // a drawn pixel is never black
  RenderOutcome r;
  arena.execute([&] {
    r = make()->render(scene, {kWidth, kHeight, 1}, image,
                       logging(log, [](const HookLog& l) { return l.progress.back() >= 0.3; }));
  });
  EXPECT_EQ(r.status, RenderStatus::Stopped);
  EXPECT_GE(log.progress.back(), 0.3);
  EXPECT_LT(log.progress.back(), 1.0);
  // The helpers drew nothing after the stop: the last tile is still empty.
  if (!null()) {
    EXPECT_EQ(image.pixels().back().r, 0.0f);
  }
}

TEST_P(EveryRenderer, WorksWithoutHooks) {
  Image image;
  EXPECT_EQ(make()->render(testing::sphereAhead(), {kWidth, kHeight, 1}, image, {}).status,
            RenderStatus::Completed);
}

INSTANTIATE_TEST_SUITE_P(Renderers, EveryRenderer, ::testing::Values("Ray", "Null"),
                         [](const auto& info) { return std::string(info.param); });

TEST(RayRenderer, AStoppedPictureLeavesUnrenderedTilesEmpty) {
  RenderScene scene = testing::sphereAhead();
  scene.background = {0.2f, 0.2f, 0.2f};  // rendered background is grey, never black
  Image image;
  RayRenderer renderer;
  // Small enough that the new picture's storage is most likely the one just drawn and freed.
  const RenderOptions options{64, 48, 1};
  ASSERT_EQ(renderer.render(scene, options, image, {}).status, RenderStatus::Completed);
  ASSERT_GT(image.pixels().front().r, 0.0f);
  // A stop before the first tile: no tile is drawn, by the calling thread or by the workers.
  const auto r = renderer.render(scene, options, image, {nullptr, [] { return true; }});
  EXPECT_EQ(r.status, RenderStatus::Stopped);
  ASSERT_EQ(image.width(), options.width);
  for (const Rgba& p : image.pixels()) ASSERT_EQ(p.r, 0.0f);
}

TEST(NullRenderer, CallsTheHooksOncePerTile) {
  HookLog log;
  Image image;
  NullRenderer().render(testing::sphereAhead(), {kWidth, kHeight, 1}, image,
                        logging(log, [](const HookLog& l) { return l.stopQuestions > 10; }));
  EXPECT_EQ(log.stopQuestions, 11);     // the eleventh question stops it before tile 11
  ASSERT_EQ(log.progress.size(), 11u);  // 0, then after each of the ten tiles
  EXPECT_DOUBLE_EQ(log.progress.back(), 10.0 / kTiles);

  HookLog full;
  NullRenderer().render(testing::sphereAhead(), {kWidth, kHeight, 1}, image,
                        logging(full, [](const HookLog&) { return false; }));
  EXPECT_EQ(full.stopQuestions, kTiles + 1);                 // the last one finds no tile left
  EXPECT_EQ(full.progress.size(), std::size_t(kTiles) + 1);  // 0, 34 tiles, then 1 for the last
}

TEST(NullRenderer, DrawsASinglePixelWhateverTheSize) {
  Image image;
  NullRenderer().render(testing::sphereAhead(), {4000, 3000, 16}, image, {});
  EXPECT_EQ(image.width(), 1);
  EXPECT_EQ(image.height(), 1);
}

}  // namespace
}  // namespace hexaform::render
