// The progress the hooks hand the control dialog, and what they show in the status bar.
#include "job_fixture.h"
#include "library.h"

namespace jobs_test {
namespace {

// The job probe is loaded beside the plug-in that the base fixture loads. Loading runs its
// PluginStart, which creates the dialog that the probe functions dereference, so none of them may
// be called before the constructor body has finished.
class Progress : public JobTest {
 protected:
  Progress() {
    std::string error;
    EXPECT_TRUE(host.load(JOB_PROBE_FOLDER, error)) << error;
  }
  double dialogProgress(std::string* text = nullptr) {
    char buffer[256] = {};
    double p = probe.get<double(char*, int32)>("probe_progress")(buffer, sizeof buffer);
    if (text) *text = buffer;
    return p;
  }
  int shown() { return probe.get<int32()>("probe_shown")(); }
  // Returns as soon as the job has started on a copy of the active document; call waitForJobs
  // before reading the final progress.
  bool startWithDialog(bool sequence) {
    return probe.get<Bool(void*, Bool)>("probe_start")(host.activeDocument(), sequence);
  }
  // Needs at least one status-bar event in the journal, since back() on an empty list is
  // undefined.
  int lastPercent() { return statusPercents().back(); }

  // The same library the host loaded, for its probe functions.
  testing_support::Library probe{std::string(JOB_PROBE_FOLDER) + "/libjob_probe.so"};
};

// Cameras count from 1, so the expected progress is (camera - 1 + p) / 8: camera 4 at 0.5 gives
// 3.5 / 8 = 0.4375. The percent is cut, not rounded, so 43.75 shows as 43.
struct SequenceCase {
  int camera;
  double p, progress;
  int percent;
};

TEST_F(Progress, TheSequenceHookSharesTheEightCamerasEqually) {
  for (const SequenceCase& c : {SequenceCase{1, 0.0, 0.0, 0}, SequenceCase{4, 0.5, 0.4375, 43},
                                SequenceCase{8, 1.0, 1.0, 100}}) {
    SCOPED_TRACE(testing::Message() << "camera " << c.camera << " at " << c.p);
    probe.get<void(int32, double)>("probe_sequence_hook")(c.camera, c.p);
    std::string text;
    // Eighths and halves are exact in binary, so plain equality holds here.
    EXPECT_EQ(dialogProgress(&text), c.progress);
    EXPECT_EQ(text, "Rendering \"Left\"...");
    EXPECT_EQ(lastPercent(), c.percent);
    EXPECT_EQ(texts("status-text").back(), "Rendering \"Left\"...");
  }
  // Called here on the main thread, the dialog refreshed its gadgets each time.
  EXPECT_EQ(shown(), 3);
}

struct RenderCase {
  int render, count;
  double p, progress;
  int percent;
};

TEST_F(Progress, TheRenderHookRunsOverEveryRenderOfTheJob) {
  for (const RenderCase& c :
       {RenderCase{0, 8, 0.0, 0.0, 0}, RenderCase{3, 8, 0.5, 0.4375, 43},
        RenderCase{7, 8, 1.0, 1.0, 100}, RenderCase{0, 88, 1.0, 1.0 / 88, 1},
        RenderCase{87, 88, 0.99, 87.99 / 88, 99}, RenderCase{87, 88, 1.0, 1.0, 100}}) {
    SCOPED_TRACE(testing::Message() << "render " << c.render << " of " << c.count);
    probe.get<void(int32, int32, int32, double)>("probe_render_hook")(c.render, c.count, 7, c.p);
    std::string text;
    EXPECT_DOUBLE_EQ(dialogProgress(&text), c.progress);
    EXPECT_EQ(text, "Rendering Frame 7 \"Left\"");
    EXPECT_EQ(lastPercent(), c.percent);
  }
}

TEST_F(Progress, AJobThatCompletesLeavesTheDialogAtOneAndNeverTouchesItsGadgets) {
  for (bool sequence : {false, true}) {
    SCOPED_TRACE(sequence ? "sequence job" : "render job");
    setRange(FRAME_MODE_MANUAL, Time(0, 25), Time(10, 25));
    ASSERT_TRUE(startWithDialog(sequence));
    waitForJobs();
    std::string text;
    EXPECT_EQ(dialogProgress(&text), 1.0);
    EXPECT_EQ(text, sequence ? "Rendering \"Oculane Camera 8\"..."
                             : "Rendering Frame 10 \"Oculane Camera 8\"");
    // The count is never reset, so zero after the second pass covers both jobs.
    EXPECT_EQ(shown(), 0);
  }
}

TEST_F(Progress, ASingleFrameJobEndsAtOne) {
  setRange(FRAME_MODE_CURRENT, Time(0, 25), Time(0, 25));
  ASSERT_TRUE(startWithDialog(false));
  waitForJobs();
  EXPECT_EQ(dialogProgress(), 1.0);
}

// Frames 0 to 10 through eight cameras make 88 renders. Cameras 1 to 4 of frame 0 finish, the last
// at (3 + 1) / 88, and the dialog keeps that value when camera 5 is not found.
TEST_F(Progress, AJobEndedByAMissingCameraStaysBelowOne) {
  setRange(FRAME_MODE_MANUAL, Time(0, 25), Time(10, 25));
  removeObject(cameraName(5));
  ASSERT_TRUE(startWithDialog(false));
  waitForJobs();
  EXPECT_DOUBLE_EQ(dialogProgress(), 4.0 / 88);
}

}  // namespace
}  // namespace jobs_test
