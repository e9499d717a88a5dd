// The summary of a run: each kind of failure once, with how often it came.
#include "app/run_report.h"

#include <gtest/gtest.h>

namespace {

using hexaform::RunReport;

TEST(RunReport, TheSameFaultInTheFolderOfEachCameraIsOneLineWithItsCount) {
  RunReport report;
  // Three frames by eight cameras make 24 failures with eight different texts, cam001 to cam008.
  // They differ only in digits, so they share one line, which quotes the first text.
  for (int frame = 0; frame < 3; ++frame)
    for (int cam = 1; cam <= 8; ++cam)
      report.rendered(RunReport::Outcome::Failed,
                      "cannot create the output folder 'out/cam00" + std::to_string(cam) +
                          "' (render settings RS_PATH)",
                      {});
  report.rendered(RunReport::Outcome::Failed,
                  "unknown image format '.foo' (render settings RS_PATH)", {});
  // A render can be done and still carry a fault: these two count as views done and also give the
  // "could not evaluate" line.
  report.rendered(RunReport::Outcome::Done, "", {"driver target A.x: not finite"});
  report.rendered(RunReport::Outcome::Done, "", {"driver target A.x: not finite"});
  report.rendered(RunReport::Outcome::Stopped, "", {});
  // The order is part of the check: failures, then evaluation faults, then the totals, where 24 +
  // 1 gives 25 failed. The stopped render has no text and so appears in the totals alone.
  EXPECT_EQ(report.summary(),
            (std::vector<std::string>{
                "render failed 24 times: cannot create the output folder 'out/cam001' (render "
                "settings RS_PATH) (the first of several that differ only in their numbers)",
                "render failed once: unknown image format '.foo' (render settings RS_PATH)",
                "render could not evaluate 2 times: driver target A.x: not finite",
                "renders: 2 views done, 25 failed, 1 stopped"}));
}

TEST(RunReport, ARepeatedLineIsNotCalledVariedAndAQuietRunSaysNothing) {
  RunReport report;
  EXPECT_TRUE(report.summary().empty());
  // A job message is enough to bring up the totals line, even with no render counted.
  report.jobMessage();
  EXPECT_EQ(report.summary(), std::vector<std::string>{
                                  "renders: 0 views done, 0 failed, 0 stopped, 1 job ended early"});
  // This text holds digits too, but they are the same all eight times, so the note about differing
  // numbers must not appear.
  for (int i = 0; i < 8; ++i)
    report.rendered(RunReport::Outcome::Failed, "image size 0 x 0 must be at least 1 x 1", {});
  EXPECT_EQ(report.summary().front(),
            "render failed 8 times: image size 0 x 0 must be at least 1 x 1");
}

// The summary counts in the unit the renders had and names the one folder holding every file.
TEST(RunReport, TheSummaryNamesItsUnitAndTheFolderTheFilesWentTo) {
  RunReport views;
  views.starting();
  for (int cam = 1; cam <= 2; ++cam) {
    // The two files lie in cam001 and cam002, so the folder named is their common parent,
    // /shot/out.
    views.file("/shot/out/cam00" + std::to_string(cam) + "/f0001.png",
               hexaform::render::FrameFile::Written);
    views.rendered(RunReport::Outcome::Done, "", {}, {1});
  }
  const std::string line = views.summary().back();
  // The elapsed time varies from run to run, so only the text before it and the closing unit are
  // compared.
  EXPECT_TRUE(
      line.starts_with("renders: 2 views done, 0 failed, 0 stopped; 2 files written to "
                       "/shot/out in "))
      << line;
  EXPECT_TRUE(line.ends_with(" s")) << line;

  RunReport sequence;
  // A render given {5} is counted as a sequence, where {1} above made a view.
  sequence.rendered(RunReport::Outcome::Stopped, "stopped at frame 3", {}, {5});
  EXPECT_EQ(sequence.summary().back(), "renders: 0 sequences done, 0 failed, 1 stopped");
}

TEST(RunReport, AResumedRunSaysHowManyFilesItKept) {
  RunReport report;
  // Without a call to starting() the line carries no time, so it can be compared whole.
  report.file("/shot/out/cam001/f0001.png", hexaform::render::FrameFile::Written);
  report.rendered(RunReport::Outcome::Done, "", {}, {1});
  EXPECT_EQ(report.summary().back(),
            "renders: 1 view done, 0 failed, 0 stopped; 1 file written to /shot/out/cam001");
  // The 80 kept files are counted apart, and the written count stays at 1. Reading the summary
  // resets nothing: the second render brings the total to 2 views.
  for (int k = 0; k < 80; ++k)
    report.file("/shot/out/cam001/f" + std::to_string(k) + ".png",
                hexaform::render::FrameFile::Kept);
  report.rendered(RunReport::Outcome::Done, "", {}, {1});
  EXPECT_EQ(report.summary().back(),
            "renders: 2 views done, 0 failed, 0 stopped; 80 files kept (finished before); 1 file "
            "written to /shot/out/cam001");
}

}  // namespace
