// The render command's job: which frames through which cameras into which files.
#include <atomic>
#include <cmath>
#include <cstdio>

#include "job_fixture.h"
#include "render/frames.h"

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
    ::testing::Values(RangeCase{"CurrentFrame", FRAME_MODE_CURRENT, {0, 25}, {10, 25}, 1, {3}},
                      RangeCase{"ManualRange", FRAME_MODE_MANUAL, {0, 25}, {10, 25}, 1, upTo(10)},
                      RangeCase{"StepTwo", FRAME_MODE_MANUAL, {0, 25}, {9, 25}, 2, {0, 2, 4, 6, 8}},
                      RangeCase{"StepZero", FRAME_MODE_MANUAL, {0, 25}, {2, 25}, 0, {0, 1, 2}},
                      RangeCase{"NegativeStep", FRAME_MODE_MANUAL, {0, 25}, {2, 25}, -3, {0, 1, 2}},
                      // The document runs from 0 to 10 frames.
                      RangeCase{"AllFrames", FRAME_MODE_ALL, {5, 25}, {5, 25}, 5, {0, 5, 10}},
                      RangeCase{"UnlistedModeIsFrameZero", 7, {4, 25}, {9, 25}, 1, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever a run renders, its copy of the document ends with the user's settings (frame mode,
// range and path), and the copy stays until the next start releases it.
struct RestoreCase {
  const char* name;
  int mode;
  Time from, to;
  size_t renders;
};

void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class RenderJobRestore : public RenderJob, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RenderJobRestore, TheCopyEndsWithTheUsersSettings) {
  const RestoreCase& c = GetParam();
  setRange(c.mode, c.from, c.to);
  const Settings before = settings();
  ASSERT_TRUE(runJob(kRender));
  EXPECT_EQ(renders().size(), c.renders);
  EXPECT_EQ(events("status-clear").size(), 1u);
  auto copies = host.documents().ownedDocuments();
  ASSERT_EQ(copies.size(), 1u);
  host.nodes().settle(*copies[0]);
  EXPECT_EQ(copies[0]->activeRenderData()->settings, before);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RenderJobRestore,
    ::testing::Values(
        RestoreCase{"AnEndBeforeTheStartRendersNothing", FRAME_MODE_MANUAL, {5, 25}, {2, 25}, 0},
        // The demo runs from 0 to 10: eleven frames through eight cameras.
        RestoreCase{"AllFrames", FRAME_MODE_ALL, {0, 25}, {0, 25}, 88}),
    [](const auto& info) { return std::string(info.param.name); });

// A rate no frame can be timed at is refused before anything is touched (it once reached the
// time arithmetic's internal check, or looped for ever).
TEST_F(RenderJob, ARateThatIsNotAPositiveNumberIsRefusedWithAMessage) {
  const double rates[] = {0.0, -25.0, 0.0001, std::nan(""), HUGE_VAL, -HUGE_VAL};
  for (double rate : rates) {
    SCOPED_TRACE(rate);
    host.journal().clear();
    settings().set(RS_FPS, rate);
    ASSERT_TRUE(runJob(kRender));
    EXPECT_TRUE(renders().empty());
    EXPECT_EQ(texts("message-box"),
              std::vector<std::string>{"The frame rate of the render settings is not a number "
                                       "of frames per second above 0."});
    EXPECT_TRUE(events("assert").empty());
    EXPECT_FALSE(fs::exists(out / "renders"));
  }
  settings().erase(RS_FPS);
  ASSERT_TRUE(runJob(kRender));
  EXPECT_TRUE(renders().empty());
}

// The frame each call asked for, and the frame of the document's time at the call.
struct CallFrames {
  std::vector<int> asked, ofTime;
};

CallFrames framesOfCamera(const std::vector<Render>& seen, const std::string& camera, double rate) {
  CallFrames c;
  for (const Render& r : seen) {
    if (r.camera != camera) continue;
    EXPECT_EQ(r.frames.size(), 1u);
    c.asked.push_back(r.frames.empty() ? -1 : r.frames[0]);
    c.ofTime.push_back(hexaform::render::frameAt({r.time.num, r.time.den}, rate));
  }
  return c;
}

// A rate that is not whole renders each frame of the range once, in order, with the document
// at that frame's time (stepping the fraction once rendered 0, 0, 2, 3, 3, 4, ... and never 1).
TEST_F(RenderJob, ARateThatIsNotWholeRendersEveryFrameOnceInOrder) {
  struct RateCase {
    double rate;
    Time from, to;
    int step;
    std::vector<int> frames;
  };
  const RateCase cases[] = {
      {29.97, Time(0, 1), Time(1, 1), 1, upTo(29)},
      {23.976, Time(1, 1), Time(2, 1), 4, {23, 27, 31, 35, 39, 43, 47}},
      {0.5, Time(0, 1), Time(10, 1), 1, upTo(5)},
      {59.94, Time(1, 100), Time(1, 10), 1, upTo(5)},  // starts between frames 0 and 1
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.rate);
    host.journal().clear();
    settings().set(RS_FPS, c.rate);
    setRange(FRAME_MODE_MANUAL, c.from, c.to, c.step);
    ASSERT_TRUE(runJob(kRender));
    const std::vector<Render> seen = renders();
    ASSERT_EQ(seen.size(), c.frames.size() * 8);
    for (int cam = 1; cam <= 8; ++cam) {
      const CallFrames f = framesOfCamera(seen, cameraName(cam), c.rate);
      EXPECT_EQ(f.asked, c.frames) << "camera " << cam;
      EXPECT_EQ(f.ofTime, c.frames) << "camera " << cam;
    }
    for (int frame : c.frames) {
      char name[32];
      std::snprintf(name, sizeof name, "shot%04d.png", frame);
      EXPECT_TRUE(fs::exists(out / "renders" / "cam008" / name)) << name;
    }
    for (const std::string& text : texts("status-text"))
      EXPECT_EQ(text.rfind("Rendering Frame ", 0), 0u) << text;
    EXPECT_TRUE(events("assert").empty());
  }
}

// A whole rate keeps the walk of the time itself, also from between frames, and every camera
// of a frame is rendered with the document at the same time (a render call once left it at the
// frame it had rendered).
TEST_F(RenderJob, AWholeRateStepsTheTimeFromTheRangeStart) {
  setRange(FRAME_MODE_MANUAL, Time(1, 50), Time(3, 25));
  ASSERT_TRUE(runJob(kRender));
  const std::vector<Render> seen = renders();
  ASSERT_EQ(seen.size(), 3u * 8);
  for (size_t i = 0; i < seen.size(); ++i) {
    const int f = int(i / 8);
    EXPECT_EQ(seen[i].time, Time(2 * f + 1, 50)) << "render " << i;
    EXPECT_EQ(seen[i].frames, std::vector<int>{f}) << "render " << i;
  }
}

// The range end lies beyond every frame number at this rate: the walk still ends.
TEST_F(RenderJob, AnEnormousRateEndsWithTheRenderersMessage) {
  settings().set(RS_FPS, 1e308);
  setRange(FRAME_MODE_MANUAL, Time(0, 25), Time(10, 25));
  ASSERT_TRUE(runJob(kRender));
  const std::vector<Render> seen = renders();
  ASSERT_EQ(seen.size(), 8u);
  for (const Render& r : seen) EXPECT_EQ(r.status, RENDERRESULT_FAILED);
}

TEST_F(RenderJob, ARigWithoutCameraFiveRendersFourViewsThenTellsTheUserAndEnds) {
  setRange(FRAME_MODE_MANUAL, Time(0, 25), Time(10, 25));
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
  setRange(FRAME_MODE_CURRENT, Time(0, 25), Time(0, 25));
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
  setRange(FRAME_MODE_MANUAL, Time(0, 25), Time(3, 25));
  ASSERT_TRUE(runJob(kRender));
  EXPECT_EQ(pluginTexts(), std::vector<std::string>{"Demo"});
}

TEST_F(RenderJob, TheStatusNamesTheFrameAndTheCameraAndProgressOnlyGrowsToTheEnd) {
  doc().time = Time(7, 25);
  setRange(FRAME_MODE_CURRENT, Time(0, 25), Time(0, 25));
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
  setRange(FRAME_MODE_CURRENT, Time(0, 25), Time(0, 25));
  ASSERT_TRUE(runJob(kRender));
  auto status = texts("status-text");
  EXPECT_NE(std::find(status.begin(), status.end(), "Rendering Frame 0 \"Oculane Camera 8\""),
            status.end());
}

// A stopped job leaves its walk at once: the render in progress returns early and no other
// follows, however long the range (it once stepped through every remaining frame).
TEST_F(RenderJob, EscapeStopsTheRunningJobAndItLeavesTheRangeAtOnce) {
  setRange(FRAME_MODE_MANUAL, Time(0, 25), Time(100000, 25));
  const Settings before = settings();
  ASSERT_TRUE(run(kRender));
  waitForRenders(3);
  host.input().pressKey(KEY_ESC);
  waitForJobs();
  std::vector<Render> seen = renders();
  ASSERT_GE(seen.size(), 3u);
  ASSERT_LT(seen.size(), 100001u * 8);
  // The key may be seen after the last tile of a render, which then completes.
  EXPECT_TRUE(seen.back().status == RENDERRESULT_USERBREAK ||
              seen.back().status == RENDERRESULT_OK);
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end() - 1,
                          [](const Render& r) { return r.status == RENDERRESULT_OK; }));
  EXPECT_EQ(host.input().pending(), 0u);
  // Stopped, it still gives the settings back and clears the status bar.
  EXPECT_EQ(events("status-clear").size(), 1u);
  auto copies = host.documents().ownedDocuments();
  ASSERT_EQ(copies.size(), 1u);
  host.nodes().settle(*copies[0]);
  EXPECT_EQ(copies[0]->activeRenderData()->settings, before);
}

// A host whose keyboard answers carry no key code: its first answer fills in the escape key but
// reports no event, every later one reports an event and writes nothing into it.
const HxfGeneralGroup* realGeneral = nullptr;
std::atomic<int> keyQueries{0};
Bool answerWithoutKeyCode(int32 device, HxfContainerStore* event, void* extra) {
  if (keyQueries++ > 0) return true;
  realGeneral->GetInputEvent(device, event, extra);
  return false;
}

TEST_F(RenderJob, AKeyboardAnswerWithoutAKeyCodeLeavesTheJobRunning) {
  setRange(FRAME_MODE_MANUAL, Time(0, 25), Time(2, 25));
  host.input().pressKey(KEY_ESC);  // what the first answer fills in
  HxfTable& table = const_cast<HxfTable&>(host.table());
  realGeneral = table.general;
  static HxfGeneralGroup answers;
  answers = *realGeneral;
  answers.GetInputEvent = &answerWithoutKeyCode;
  keyQueries = 0;
  table.general = &answers;
  const bool ran = runJob(kRender);
  table.general = realGeneral;

  ASSERT_TRUE(ran);
  EXPECT_GT(keyQueries, 1);
  std::vector<Render> seen = renders();
  ASSERT_EQ(seen.size(), 24u);
  for (const Render& r : seen) EXPECT_EQ(r.status, RENDERRESULT_OK);
}

TEST_F(RenderJob, OtherKeysLeaveTheJobRunning) {
  setRange(FRAME_MODE_MANUAL, Time(0, 25), Time(2, 25));
  host.input().pressKey('a');
  host.input().pressKey(KEY_ESC + 1);
  ASSERT_TRUE(runJob(kRender));
  std::vector<Render> seen = renders();
  ASSERT_EQ(seen.size(), 24u);
  for (const Render& r : seen) EXPECT_EQ(r.status, RENDERRESULT_OK);
}

}  // namespace
}  // namespace jobs_test
