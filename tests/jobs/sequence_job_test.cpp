// The sequence command's job: one render of the whole sequence per camera.
#include "job_fixture.h"

namespace jobs_test {
namespace {

class SequenceJob : public JobTest, public ::testing::WithParamInterface<int> {};

TEST_P(SequenceJob, MakesOneCallPerCameraInOrderWithTheUsersRange) {
  setRange(GetParam(), Time(2, 25), Time(6, 25), 2);
  doc().time = Time(4, 25);
  const Settings before = settings();
  ASSERT_TRUE(runJob(kRenderSequence));

  std::vector<Render> seen = renders();
  ASSERT_EQ(seen.size(), 8u);
  const std::vector<int> frames = seen[0].frames;
  EXPECT_FALSE(frames.empty());
  for (int c = 1; c <= 8; ++c) {
    EXPECT_EQ(seen[c - 1].camera, cameraName(c));
    EXPECT_EQ(seen[c - 1].path, cameraPath(c));
    EXPECT_EQ(seen[c - 1].frames, frames) << "camera " << c;
  }
  EXPECT_TRUE(texts("console").empty());
  // The copy's range keys were never touched and its path is back.
  auto copies = host.documents().ownedDocuments();
  ASSERT_EQ(copies.size(), 1u);
  host.nodes().settle(*copies[0]);
  EXPECT_EQ(copies[0]->activeRenderData()->settings, before);
}

INSTANTIATE_TEST_SUITE_P(WhateverTheFrameMode, SequenceJob, ::testing::Values(0, 1, 2, 3));

class SequenceRun : public JobTest {};

TEST_F(SequenceRun, RendersTheFramesTheSettingsAsk) {
  setRange(0, Time(2, 25), Time(6, 25), 2);
  ASSERT_TRUE(runJob(kRenderSequence));
  std::vector<Render> seen = renders();
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen[2].frames, (std::vector<int>{2, 4, 6}));
}

TEST_F(SequenceRun, AMissingFirstCameraStopsItBeforeAnyRender) {
  removeObject(cameraName(1));
  ASSERT_TRUE(runJob(kRenderSequence));
  EXPECT_TRUE(renders().empty());
  EXPECT_EQ(texts("message-box").size(), 1u);
  EXPECT_FALSE(fs::exists(out / "renders" / "cam001"));
}

TEST_F(SequenceRun, TheStatusShowsTheCameraAndProgressEndsAtAHundred) {
  ASSERT_TRUE(runJob(kRenderSequence));
  auto status = texts("status-text");
  EXPECT_NE(std::find(status.begin(), status.end(), "Rendering \"Oculane Camera 4\"..."),
            status.end());
  std::vector<int> percents = statusPercents();
  ASSERT_FALSE(percents.empty());
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_EQ(percents.back(), 100);
  EXPECT_EQ(events("status-clear").size(), 1u);
}

TEST_F(SequenceRun, EscapeStopsTheSequenceAndTheRemainingCamerasReturnAtOnce) {
  setRange(0, Time(0, 25), Time(5000, 25));
  ASSERT_TRUE(run(kRenderSequence));
  // Escape while the first camera's sequence renders.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (events("status-text").empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  host.input().pressKey(KEY_ESC);
  waitForJobs();
  std::vector<Render> seen = renders();
  ASSERT_EQ(seen.size(), 8u);
  for (const Render& r : seen) EXPECT_EQ(r.status, RENDERRESULT_USERBREAK) << r.camera;
  EXPECT_EQ(texts("console"), std::vector<std::string>{"esc"});
}

}  // namespace
}  // namespace jobs_test
