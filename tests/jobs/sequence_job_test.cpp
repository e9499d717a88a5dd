// The sequence command's job: one render of the whole sequence per camera.
#include <regex>

#include "job_fixture.h"

namespace jobs_test {
namespace {

// The frames one sequence call renders, for each frame mode over the same settings: range 2 to 6
// by 2, the document at 4, running from 0 to 10 and looping from 1 to 9.
struct ModeCase {
  // Becomes the ending of the test's name through the generator below, so it must be unique and
  // hold only letters, digits or underscores.
  const char* name;
  int mode;
  std::vector<int> frames;
};

// googletest finds this by argument lookup and shows the case's name on a failure instead of the
// struct's raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class SequenceJob : public JobTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SequenceJob, MakesOneCallPerCameraInOrderWithTheUsersRange) {
  const ModeCase& c = GetParam();
  // The three spans of time differ, so a mode that read the wrong one would give another list: 0
  // to 10 by 2 is 0, 2, 4, 6, 8, 10, while 1 to 9 by 2 is 1, 3, 5, 7, 9.
  setRange(c.mode, Time(2, 25), Time(6, 25), 2);
  doc().time = Time(4, 25);
  doc().minTime = Time(0, 25);
  doc().maxTime = Time(10, 25);
  doc().loopMinTime = Time(1, 25);
  doc().loopMaxTime = Time(9, 25);
  // A copy by value, taken after the range is set and before the job starts, to compare with at
  // the end.
  const Settings before = settings();
  ASSERT_TRUE(runJob(kRenderSequence));

  std::vector<Render> seen = renders();
  // Fatal, because the loop below indexes up to seen[7].
  ASSERT_EQ(seen.size(), 8u);
  for (int cam = 1; cam <= 8; ++cam) {
    SCOPED_TRACE(testing::Message() << "camera " << cam);
    EXPECT_EQ(seen[cam - 1].camera, cameraName(cam));
    EXPECT_EQ(seen[cam - 1].path, cameraPath(cam));
    EXPECT_EQ(seen[cam - 1].frames, c.frames);
  }
  EXPECT_TRUE(pluginTexts().empty());
  // The copy's range keys were never touched and its path is back.
  auto copies = host.documents().ownedDocuments();
  ASSERT_EQ(copies.size(), 1u);
  host.nodes().settle(*copies[0]);
  EXPECT_EQ(copies[0]->activeRenderData()->settings, before);
}

INSTANTIATE_TEST_SUITE_P(FrameModes, SequenceJob,
                         ::testing::Values(ModeCase{"Manual", FRAME_MODE_MANUAL, {2, 4, 6}},
                                           ModeCase{"Current", FRAME_MODE_CURRENT, {4}},
                                           ModeCase{"All", FRAME_MODE_ALL, {0, 2, 4, 6, 8, 10}},
                                           ModeCase{
                                               "Preview", FRAME_MODE_PREVIEW, {1, 3, 5, 7, 9}}),
                         [](const auto& info) { return std::string(info.param.name); });

class SequenceRun : public JobTest {};

TEST_F(SequenceRun, AMissingFirstCameraStopsItBeforeAnyRender) {
  removeObject(cameraName(1));
  // True is expected here too: the stop shows in the empty render list, the single message box and
  // the folder that was not made.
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
  // Equal neighbours pass, so a percentage may be reported twice, but a bar falling back to 0 at
  // the next camera would fail.
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_EQ(percents.back(), 100);
  EXPECT_EQ(events("status-clear").size(), 1u);
}

TEST_F(SequenceRun, EscapeStopsTheSequenceAndTheRemainingCamerasReturnAtOnce) {
  setRange(FRAME_MODE_MANUAL, Time(0, 25), Time(5000, 25));
  // The test has to go on while the job works, so it starts the job with run and waits for it only
  // after the key.
  ASSERT_TRUE(run(kRenderSequence));
  // Escape while the first camera's sequence renders.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The first status text tells that the job has got going. The deadline keeps a job that never
  // reports from hanging the test; the key is then pressed all the same.
  while (events("status-text").empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  host.input().pressKey(KEY_ESC);
  waitForJobs();
  std::vector<Render> seen = renders();
  // Cameras 2 to 8 still get their call after the key, and each returns the break status.
  ASSERT_EQ(seen.size(), 8u);
  for (const Render& r : seen) EXPECT_EQ(r.status, RENDERRESULT_USERBREAK) << r.camera;
  EXPECT_EQ(pluginTexts(), std::vector<std::string>{"esc"});
  // The host says where the first camera's sequence stopped.
  const auto said = texts("console");
  // The whole line must match. Frame and file count depend on when the key lands, so any number
  // passes, and "files?" takes both "1 file" and "2 files".
  EXPECT_NE(std::find_if(said.begin(), said.end(),
                         [](const std::string& line) {
                           return std::regex_match(line,
                                                   std::regex("render stopped at frame [0-9]+, "
                                                              "camera Oculane Camera 1; [0-9]+ "
                                                              "files? written"));
                         }),
            said.end());
}

}  // namespace
}  // namespace jobs_test
