// A render started again to resume: only the views whose file is missing or not finished (cut
// short, of another size, a placeholder of the null renderer) are rendered; every finished one is
// left as it is.
#include <fstream>
#include <set>

#include "job_fixture.h"
#include "render/image_output.h"

namespace jobs_test {
namespace {

// Renders with the ray tracer, small: the null renderer's placeholders are never kept.
class ResumedRender : public JobTest {
 protected:
  ResumedRender() {
    host.rendering().choose("ray");
    settings().set(RS_WIDTH, 32);
    settings().set(RS_HEIGHT, 18);
  }
};

std::string framePath(const std::string& cameraShot, int frame) {
  char number[16];
  std::snprintf(number, sizeof number, "%04d", frame);
  const fs::path p(cameraShot);
  return (p.parent_path() / (p.stem().string() + number + p.extension().string())).string();
}

TEST_F(ResumedRender, RendersExactlyTheMissingAndTheCutShortViews) {
  setRange(FRAME_MODE_MANUAL, Time(0, 25), Time(3, 25));
  ASSERT_TRUE(runJob(kRender));
  std::set<std::string> all;
  for (int cam = 1; cam <= 8; ++cam)
    for (int frame = 0; frame <= 3; ++frame) all.insert(framePath(cameraPath(cam), frame));
  for (const auto& file : all) ASSERT_TRUE(fs::exists(file)) << file;

  // As a run stopped half-way leaves it: the last two frames missing, and one file cut short by a
  // crash outside the host's control.
  std::set<std::string> missing;
  for (int cam = 1; cam <= 8; ++cam)
    for (int frame : {2, 3}) missing.insert(framePath(cameraPath(cam), frame));
  for (int frame = 2; frame <= 3; ++frame) missing.insert(framePath(cameraPath(1), frame));
  for (const auto& file : missing) fs::remove(file);
  // Cut inside the pixels, and cut by 1 to 12 bytes: the pixels read, the end marker is gone.
  const std::string cut = framePath(cameraPath(3), 1);
  fs::resize_file(cut, fs::file_size(cut) / 2);
  missing.insert(cut);
  for (int cam = 4; cam <= 8; ++cam) {
    const std::string file = framePath(cameraPath(cam), 1);
    fs::resize_file(file, fs::file_size(file) - std::uintmax_t(cam == 8 ? 12 : cam - 3));
    missing.insert(file);
  }
  // A whole image of another size: a frame of an earlier render at other settings.
  const std::string smaller = framePath(cameraPath(2), 0);
  ASSERT_EQ(hexaform::render::writeImageFile(smaller, 16, 16, 4,
                                             std::vector<std::uint8_t>(16 * 16 * 4, 200)),
            "");
  missing.insert(smaller);
  const auto untouched = fs::last_write_time(framePath(cameraPath(5), 0));

  host.rendering().setSkipFinished(true);
  host.journal().clear();
  ASSERT_TRUE(runJob(kRender));
  std::set<std::string> rendered, skipped;
  for (const auto& e : events("render")) {
    for (const auto& f : e.fields["files"]) rendered.insert(f.get<std::string>());
    for (const auto& f : e.fields["skipped"]) skipped.insert(f.get<std::string>());
  }
  EXPECT_EQ(rendered, missing);
  std::set<std::string> finished;
  for (const auto& file : all)
    if (!missing.count(file)) finished.insert(file);
  EXPECT_EQ(skipped, finished);
  EXPECT_EQ(fs::last_write_time(framePath(cameraPath(5), 0)), untouched);
  for (const auto& file : all) EXPECT_TRUE(fs::exists(file)) << file;
}

TEST_F(ResumedRender, NeverKeepsTheNullRenderersPlaceholders) {
  setRange(FRAME_MODE_MANUAL, Time(0, 25), Time(1, 25));
  for (const auto& [width, height] : {std::pair{32, 18}, std::pair{1, 1}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    settings().set(RS_WIDTH, width);
    settings().set(RS_HEIGHT, height);
    host.rendering().choose("null");
    ASSERT_TRUE(runJob(kRender));

    host.rendering().choose("ray");
    host.rendering().setSkipFinished(true);
    host.journal().clear();
    ASSERT_TRUE(runJob(kRender));
    size_t rendered = 0;
    for (const auto& e : events("render")) {
      EXPECT_TRUE(e.fields["skipped"].empty());
      rendered += e.fields["files"].size();
    }
    EXPECT_EQ(rendered, 16u);
    host.rendering().setSkipFinished(false);
  }
}

}  // namespace
}  // namespace jobs_test
