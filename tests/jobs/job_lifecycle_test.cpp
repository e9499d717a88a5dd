// Jobs side by side, on their own copies, and released once they have ended.
#include "job_fixture.h"

namespace jobs_test {
namespace {

class JobLifecycle : public JobTest {};

TEST_F(JobLifecycle, TwoJobsRunAtOnceEachOnItsOwnCopy) {
  setRange(FRAME_MODE_MANUAL, Time(0, 25), Time(10, 25));
  // run returns once the job has started. runJob would wait for the first job to end, and the two
  // would never overlap.
  ASSERT_TRUE(run(kRender));
  ASSERT_TRUE(run(kRender));
  waitForJobs();
  std::vector<Render> seen = renders();
  // Frames 0 to 10 are 11 frames, and 8 cameras make that 88 renders a job. Over both jobs each
  // camera's path therefore appears 22 times.
  ASSERT_EQ(seen.size(), 2u * 88);
  for (int c = 1; c <= 8; ++c)
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(),
                            [&](const Render& r) { return r.path == cameraPath(c); }),
              22)
        << "camera " << c;
}

TEST_F(JobLifecycle, ChangesToTheUsersDocumentDoNotReachARunningJob) {
  doc().time = Time(3, 25);
  // The current-frame mode takes the document's time, 3/25, and not the range of 0 given here.
  setRange(FRAME_MODE_CURRENT, Time(0, 25), Time(0, 25));
  ASSERT_TRUE(run(kRender));
  // These changes come after the start, so the job has to work from the copy made then: time 3/25,
  // the old path, and camera 2 still present.
  doc().time = Time(7, 25);
  settings().set(RS_PATH, FilePath{(out / "elsewhere" / "x.png").string()});
  removeObject(cameraName(2));
  waitForJobs();
  std::vector<Render> seen = renders();
  ASSERT_EQ(seen.size(), 8u);
  for (int c = 1; c <= 8; ++c) {
    // A single job renders its cameras in order, so entry c - 1 belongs to camera c.
    EXPECT_EQ(seen[c - 1].camera, cameraName(c));
    EXPECT_EQ(seen[c - 1].time, Time(3, 25));
    EXPECT_EQ(seen[c - 1].path, cameraPath(c));
  }
  EXPECT_TRUE(texts("message-box").empty());
}

TEST_F(JobLifecycle, AFinishedJobAndItsCopyAreReleasedAtTheNextStart) {
  setRange(FRAME_MODE_CURRENT, Time(0, 25), Time(0, 25));
  ASSERT_TRUE(runJob(kRender));
  // The thread has ended, but its copy of the document is kept until another job starts or the
  // plug-in ends.
  EXPECT_EQ(host.documents().ownedByPlugins(), 1u);
  ASSERT_TRUE(runJob(kRenderSequence));
  // The first job went when the second started; the second stays until the next start.
  EXPECT_EQ(host.documents().ownedByPlugins(), 1u);
  EXPECT_EQ(host.threads().liveThreads(), 1u);
}

TEST_F(JobLifecycle, NoJobOrCopyIsLeftOnceThePluginHasEnded) {
  setRange(FRAME_MODE_MANUAL, Time(0, 25), Time(10, 25));
  ASSERT_TRUE(runJob(kRender));
  ASSERT_TRUE(runJob(kRenderSequence));
  // And one still running when the plug-in ends.
  setRange(FRAME_MODE_MANUAL, Time(0, 25), Time(3000, 25));
  // The range of 3001 frames for 8 cameras gives 24008 renders, so the job should still be busy
  // when the plug-in is unloaded.
  ASSERT_TRUE(run(kRender));
  // Waiting for the first render makes sure that the unload meets a job already at work and not
  // one about to begin.
  waitForRenders(1);
  host.unload(host.plugins().front().get());
  EXPECT_EQ(host.threads().running(), 0u);
  EXPECT_EQ(host.threads().liveThreads(), 0u);
  EXPECT_EQ(host.documents().ownedByPlugins(), 0u);
  // With the plug-in gone the count must be zero; the tests below compare with a starting count
  // because the plug-in stays loaded.
  EXPECT_EQ(host.memory().liveBlocks(), 0);
}

TEST_F(JobLifecycle, AThreadThatCannotStartReleasesTheJobAndItsCopy) {
  const int64_t blocks = host.memory().liveBlocks();
  for (int32_t command : {kRender, kRenderSequence}) {
    // The failure is set up again for each command, so both ways of starting a job are tested.
    host.threads().failStart(0);
    EXPECT_FALSE(run(command)) << command;
    EXPECT_EQ(host.documents().ownedByPlugins(), 0u) << command;
    EXPECT_EQ(host.threads().liveThreads(), 0u) << command;
    EXPECT_EQ(host.memory().liveBlocks(), blocks) << command;
  }
  EXPECT_TRUE(renders().empty());
}

TEST_F(JobLifecycle, AJobThatCannotBeAllocatedReleasesTheCopy) {
  const int64_t blocks = host.memory().liveBlocks();
  for (int32_t command : {kRender, kRenderSequence}) {
    // The allocation that fails leaves no job to own the document copy, so the start itself has to
    // free it.
    host.memory().failAllocation(0);
    EXPECT_FALSE(run(command)) << command;
    EXPECT_EQ(host.documents().ownedByPlugins(), 0u) << command;
    EXPECT_EQ(host.memory().liveBlocks(), blocks) << command;
  }
  EXPECT_TRUE(renders().empty());
}

TEST_F(JobLifecycle, WithoutADocumentTheJobRendersNothing) {
  // The command is executed directly because run would pass the active document opened by the
  // fixture.
  for (int32_t command : {kRender, kRenderSequence})
    EXPECT_TRUE(host.commands().find(command)->execute(nullptr)) << command;
  waitForJobs();
  EXPECT_TRUE(renders().empty());
  EXPECT_TRUE(texts("message-box").empty());
}

}  // namespace
}  // namespace jobs_test
