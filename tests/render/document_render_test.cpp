// A document rendered as its settings ask: frames evaluated at their own times, files per frame.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "render/document_render.h"
#include "render/null_renderer.h"
#include "render/ray_renderer.h"
#include "scene/scene_file.h"

namespace hexaform::render {
namespace {

// Loads the demo scene, copies its active render settings, changes the copy and hands it to
// renderDocument, then compares the reported outcome with the files on disk. One test renders a
// short range with the ray tracer, the other stops a render before it has written anything. The
// document itself is moved along by the render, so its time afterwards is part of what is checked.
std::unique_ptr<scene::Document> demo() {
  auto read = scene::loadScene(EXAMPLES_FOLDER "/demo.hxf");
  EXPECT_TRUE(read.document) << read.error;
  return std::move(read.document);
}

TEST(DocumentRenderTest, EveryFrameOfTheRangeIsWrittenAtItsOwnTime) {
  testing::ScratchFolder out("document-frames");
  auto doc = demo();
  scene::Settings settings = doc->activeRenderData()->settings;
  settings.set(scene::RS_WIDTH, int32_t{64});
  settings.set(scene::RS_HEIGHT, int32_t{36});
  // The from and to times below count as the range in manual mode. At 25 frames a second, 2/25 s
  // to 4/25 s is frames 2, 3 and 4, both ends included.
  settings.set(scene::RS_FRAMEMODE, int32_t{scene::FRAME_MODE_MANUAL});
  settings.set(scene::RS_FRAMEFROM, scene::Time{2, 25});
  settings.set(scene::RS_FRAMETO, scene::Time{4, 25});
  settings.set(scene::RS_FPS, 25.0);
  settings.set(scene::RS_PATH, scene::FilePath{(out.path() / "shot.png").string()});
  RayRenderer renderer;
  SequenceOutcome outcome = renderDocument(renderer, *doc, settings, {}, {1});
  ASSERT_EQ(outcome.status, RenderStatus::Completed) << outcome.message;
  EXPECT_EQ(outcome.written, (std::vector<std::filesystem::path>{out.path() / "shot0002.png",
                                                                 out.path() / "shot0003.png",
                                                                 out.path() / "shot0004.png"}));
  for (const auto& file : outcome.written) EXPECT_TRUE(std::filesystem::exists(file)) << file;
  EXPECT_EQ(doc->time, (scene::Time{4, 25})) << "the document stands at the last frame rendered";
}

TEST(DocumentRenderTest, AStopEndsTheSequenceWithoutWritingTheStoppedFrame) {
  testing::ScratchFolder out("document-stop");
  auto doc = demo();
  scene::Settings settings = doc->activeRenderData()->settings;
  settings.set(scene::RS_PATH, scene::FilePath{(out.path() / "shot.png").string()});
  NullRenderer renderer;
  // The stop test answers true from its first call, so not even one frame may be finished.
  SequenceOutcome outcome = renderDocument(renderer, *doc, settings, {nullptr, [] { return true; }});
  EXPECT_EQ(outcome.status, RenderStatus::Stopped);
  EXPECT_TRUE(outcome.written.empty());
}

}  // namespace
}  // namespace hexaform::render
