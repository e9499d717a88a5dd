// The render command's job: which frames through which cameras into which files.
#include "job_fixture.h"

namespace jobs_test {
namespace {

class RenderJob : public JobTest {};

// Every render of a run, expected in frame-then-camera order.
struct RangeCase {
  const char* name;
  int mode;
  Time from, to;
  int step;
  std::vector<int> frames;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class RenderJobRange : public RenderJob, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RenderJobRange, RendersEachFrameThroughTheEightCamerasInOrder) {
  const RangeCase& c = GetParam();
  doc().time = Time(3, 25);
  setRange(c.mode, c.from, c.to, c.step);
  ASSERT_TRUE(runJob(kRender));

  std::vector<Render> seen = renders();
  ASSERT_EQ(seen.size(), c.frames.size() * 8);
  for (size_t f = 0; f < c.frames.size(); ++f)
    for (int cam = 1; cam <= 8; ++cam) {
      const Render& r = seen[f * 8 + cam - 1];
      SCOPED_TRACE(testing::Message() << "frame " << c.frames[f] << ", camera " << cam);
      EXPECT_EQ(r.camera, cameraName(cam));
      EXPECT_EQ(r.time, Time(c.frames[f], 25));
      // One frame per call, whatever range the user chose.
      EXPECT_EQ(r.frames, std::vector<int>{c.frames[f]});
      EXPECT_EQ(r.path, cameraPath(cam));
      EXPECT_EQ(r.status, RENDERRESULT_OK);
    }
  EXPECT_EQ(events("status-clear").size(), 1u);
}

std::vector<int> upTo(int last, int step = 1) {
  std::vector<int> frames;
  for (int f = 0; f <= last; f += step) frames.push_back(f);
  return frames;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RenderJobRange,
    ::testing::Values(RangeCase{"CurrentFrame", 1, {0, 25}, {10, 25}, 1, {3}},
                      RangeCase{"ManualRange", 0, {0, 25}, {10, 25}, 1, upTo(10)},
                      RangeCase{"StepTwo", 0, {0, 25}, {9, 25}, 2, {0, 2, 4, 6, 8}},
                      RangeCase{"StepZero", 0, {0, 25}, {2, 25}, 0, {0, 1, 2}},
                      RangeCase{"NegativeStep", 0, {0, 25}, {2, 25}, -3, {0, 1, 2}},
                      // The document runs from 0 to 10 frames.
                      RangeCase{"AllFrames", 2, {5, 25}, {5, 25}, 5, {0, 5, 10}},
                      RangeCase{"UnlistedModeIsFrameZero", 7, {4, 25}, {9, 25}, 1, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderJob, AnEndBeforeTheStartRendersNothingAndRestoresTheSettings) {
  setRange(0, Time(5, 25), Time(2, 25));
  const Settings before = settings();
  ASSERT_TRUE(runJob(kRender));
  EXPECT_TRUE(renders().empty());
  EXPECT_EQ(events("status-clear").size(), 1u);
  // The job's own copy of the document is still there, until the next start releases it.
  auto copies = host.documents().ownedDocuments();
  ASSERT_EQ(copies.size(), 1u);
  host.nodes().settle(*copies[0]);
  EXPECT_EQ(copies[0]->activeRenderData()->settings, before);
}

TEST_F(RenderJob, ARangeRunRestoresTheUsersFrameModeAndPathInItsCopy) {
  setRange(2, Time(0, 25), Time(0, 25));
  const Settings before = settings();
  ASSERT_TRUE(runJob(kRender));
  EXPECT_EQ(renders().size(), 88u);
  auto copies = host.documents().ownedDocuments();
  ASSERT_EQ(copies.size(), 1u);
  host.nodes().settle(*copies[0]);
  EXPECT_EQ(copies[0]->activeRenderData()->settings, before);
}

TEST_F(RenderJob, WithoutAFrameRateEveryFrameIsZeroAndTimeAdvancesBySeconds) {
  settings().erase(RS_FPS);
  setRange(0, Time(0, 1), Time(2, 1), 1);
  ASSERT_TRUE(runJob(kRender));
  std::vector<Render> seen = renders();
  ASSERT_EQ(seen.size(), 3u * 8);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(seen[s * 8].time, Time(s, 1)) << "second " << s;
  for (const std::string& text : texts("status-text"))
    EXPECT_EQ(text.rfind("Rendering Frame 0 \"", 0), 0u) << text;
}

TEST_F(RenderJob, ARigWithoutCameraFiveRendersFourViewsThenTellsTheUserAndEnds) {
  setRange(0, Time(0, 25), Time(10, 25));
  removeObject(cameraName(5));
  ASSERT_TRUE(runJob(kRender));
  std::vector<Render> seen = renders();
  ASSERT_EQ(seen.size(), 4u);
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(seen[c - 1].camera, cameraName(c));
  auto boxes = texts("message-box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "An Oculane camera is missing from the scene. Merge the Oculane rig first.");
}

TEST_F(RenderJob, CameraFoldersSitBesideTheOutputFileAndAreReused) {
  settings().set(RS_PATH, FilePath{(out / "renders" / "still.png").string()});
  fs::create_directories(out / "renders" / "cam003");
  setRange(1, Time(0, 25), Time(0, 25));
  ASSERT_TRUE(runJob(kRender));
  std::vector<Render> seen = renders();
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen[0].path, (out / "renders" / "cam001" / "still.png").string());
  EXPECT_EQ(seen[7].path, (out / "renders" / "cam008" / "still.png").string());
  for (int c = 1; c <= 8; ++c)
    EXPECT_TRUE(fs::is_directory(out / "renders" / ("cam00" + std::to_string(c)))) << c;
}

TEST_F(RenderJob, AnEmptyOutputPathIsRefusedWithAMessageAndNothingIsWritten) {
  settings().set(RS_PATH, FilePath{""});
  ASSERT_TRUE(runJob(kRender));
  EXPECT_TRUE(renders().empty());
  EXPECT_EQ(texts("message-box"),
            std::vector<std::string>{"The render settings have no output path."});
  EXPECT_FALSE(fs::exists("cam001"));
}

TEST_F(RenderJob, PrintsTheRenderSettingsNameOncePerRun) {
  setRange(0, Time(0, 25), Time(3, 25));
  ASSERT_TRUE(runJob(kRender));
  EXPECT_EQ(texts("console"), std::vector<std::string>{"Demo"});
}

TEST_F(RenderJob, TheStatusNamesTheFrameAndTheCameraAndProgressOnlyGrowsToTheEnd) {
  doc().time = Time(7, 25);
  setRange(1, Time(0, 25), Time(0, 25));
  ASSERT_TRUE(runJob(kRender));
  auto status = texts("status-text");
  EXPECT_NE(std::find(status.begin(), status.end(), "Rendering Frame 7 \"Oculane Camera 3\""),
            status.end());
  std::vector<int> percents = statusPercents();
  ASSERT_FALSE(percents.empty());
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_EQ(percents.front(), 0);
  EXPECT_EQ(percents.back(), 100);
  // 100 only once the eighth camera has finished.
  EXPECT_EQ(std::count(percents.begin(), percents.end(), 100), 1);
}

TEST_F(RenderJob, TheStatusNamesTheCameraObjectByItsOwnName) {
  setRange(1, Time(0, 25), Time(0, 25));
  ASSERT_TRUE(runJob(kRender));
  auto status = texts("status-text");
  EXPECT_NE(std::find(status.begin(), status.end(), "Rendering Frame 0 \"Oculane Camera 8\""),
            status.end());
}

TEST_F(RenderJob, EscapeStopsTheRunningJobAndTheRemainingRendersReturnAtOnce) {
  setRange(0, Time(0, 25), Time(1000, 25));
  ASSERT_TRUE(run(kRender));
  waitForRenders(3);
  host.input().pressKey(KEY_ESC);
  waitForJobs();
  std::vector<Render> seen = renders();
  // The job still steps through every frame, but each render after the stop is cut short.
  ASSERT_EQ(seen.size(), 1001u * 8);
  auto firstStopped = std::find_if(
      seen.begin(), seen.end(), [](const Render& r) { return r.status == RENDERRESULT_USERBREAK; });
  ASSERT_NE(firstStopped, seen.end()) << "escape did not stop the job";
  EXPECT_GE(firstStopped - seen.begin(), 3);
  EXPECT_TRUE(std::all_of(firstStopped, seen.end(),
                          [](const Render& r) { return r.status == RENDERRESULT_USERBREAK; }));
  EXPECT_EQ(host.input().pending(), 0u);
}

TEST_F(RenderJob, OtherKeysLeaveTheJobRunning) {
  setRange(0, Time(0, 25), Time(2, 25));
  host.input().pressKey('a');
  host.input().pressKey(KEY_ESC + 1);
  ASSERT_TRUE(runJob(kRender));
  std::vector<Render> seen = renders();
  ASSERT_EQ(seen.size(), 24u);
  for (const Render& r : seen) EXPECT_EQ(r.status, RENDERRESULT_OK);
}

}  // namespace
}  // namespace jobs_test
