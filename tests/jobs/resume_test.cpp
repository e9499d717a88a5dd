// A render started again to resume: only the views whose file is missing or not whole are
// rendered; every finished one is left as it is.
#include <fstream>
#include <set>

#include "job_fixture.h"

namespace jobs_test {
namespace {

class ResumedRender : public JobTest {};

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
  const std::string cut = framePath(cameraPath(3), 1);
  fs::resize_file(cut, fs::file_size(cut) / 2);
  missing.insert(cut);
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

}  // namespace
}  // namespace jobs_test
