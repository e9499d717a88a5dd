// The farm as a studio runs it, on a real single-node Slurm: the demo scene prepared for
// network rendering, its eight scenes submitted as one job array of hexaform --render tasks,
// watched and gathered; a task that fails is reported and only its frames are rendered again.
#include <OpenImageIO/imagebufalgo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "farm_support.h"

namespace farm_test {
namespace {

constexpr DemoSize kSmall{48, 27, 1};

// One node with every CPU.
class Farm : public FarmTest {
 protected:
  static void SetUpTestSuite() { startSlurm(1); }
};

TEST_F(Farm, ThePreparedScenesRenderedAsAnArrayGatherIntoTheFramesOfTheLocalRenderJob) {
  prepareDemo(kSmall, true);
  const Outcome submitted = farm("submit . --scene demo --chunk 4 --samples 1");
  ASSERT_EQ(submitted.status, 0) << submitted.out;
  const std::string job = jobOf(submitted);
  ASSERT_FALSE(job.empty()) << submitted.out;
  const Outcome status = waitFor(job);
  EXPECT_EQ(status.status, 0) << status.out;
  // Each camera's eleven frames in chunks of four: 0-3, 4-7, 8-10.
  for (int c = 1; c <= 8; ++c)
    for (const char* frames : {"0-3", "4-7", "8-10"}) {
      const std::regex row(" " + std::to_string(c) + " +" + frames + " +COMPLETED");
      EXPECT_TRUE(std::regex_search(status.out, row)) << c << " " << frames << "\n" << status.out;
    }

  const Outcome gathered = farm("gather " + job + " --out gathered");
  ASSERT_EQ(gathered.status, 0) << gathered.out;
  for (int c = 1; c <= 8; ++c) {
    SCOPED_TRACE(viewFolder(c));
    const fs::path local = work / "local" / "out" / viewFolder(c);
    EXPECT_EQ(namesIn(work / "gathered" / viewFolder(c)), everyFrame());
    EXPECT_EQ(namesIn(local), everyFrame());
    for (int f = 0; f < kFrames; ++f) {
      OIIO::ImageBuf farmFrame((work / "gathered" / viewFolder(c) / frameFile(f)).string());
      OIIO::ImageBuf localFrame((local / frameFile(f)).string());
      const auto diff = OIIO::ImageBufAlgo::compare(farmFrame, localFrame, 0.0f, 0.0f);
      EXPECT_FALSE(diff.error) << frameFile(f);
      EXPECT_EQ(diff.nfail, 0u) << frameFile(f) << ": " << diff.maxerror;
      EXPECT_EQ(farmFrame.spec().width, kSmall.width);
    }
  }
  // The views differ from each other: the cameras are really eight.
  OIIO::ImageBuf first((work / "gathered" / viewFolder(1) / frameFile(0)).string());
  OIIO::ImageBuf last((work / "gathered" / viewFolder(8) / frameFile(0)).string());
  EXPECT_GT(OIIO::ImageBufAlgo::compare(first, last, 0.0f, 0.0f).nfail, 0u);

  // Gathering again finds everything there; a different file there is never written over.
  const Outcome again = farm("gather " + job + " --out gathered");
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_NE(again.out.find("gathered 0 frames"), std::string::npos) << again.out;
  // Someone's own finished frame under a gathered name (a cut one would be a killed gather's
  // leftover, which the next gather replaces).
  const fs::path changed = work / "gathered" / viewFolder(2) / frameFile(5);
  fs::copy_file(work / "gathered" / viewFolder(1) / frameFile(5), changed,
                fs::copy_options::overwrite_existing);
  auto bytesOf = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string someones = bytesOf(changed);
  const Outcome refused = farm("gather " + job + " --out gathered");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("not overwritten, a different file is there: gathered/" +
                             viewFolder(2) + "/" + frameFile(5)),
            std::string::npos)
      << refused.out;
  EXPECT_EQ(bytesOf(changed), someones);
}

TEST_F(Farm, AFailedTaskIsReportedWithItsCameraAndFramesAndOnlyThoseAreRenderedAgain) {
  prepareDemo(kSmall, false);
  const fs::path scene3 = work / cameraFolder(3) / (cameraFolder(3) + ".hxf");
  const fs::path kept = work / "scene3.hxf";
  fs::copy_file(scene3, kept);
  std::ofstream(scene3, std::ios::trunc) << "{ not a scene";

  // Rendered for real: the null renderer's placeholders are never taken as finished frames.
  const Outcome submitted = farm("submit . --scene demo --chunk 6");
  ASSERT_EQ(submitted.status, 0) << submitted.out;
  EXPECT_NE(submitted.out.find("its tasks will fail"), std::string::npos) << submitted.out;
  const std::string job = jobOf(submitted);
  ASSERT_FALSE(job.empty()) << submitted.out;

  const Outcome status = waitFor(job);
  EXPECT_EQ(status.status, 1) << status.out;
  for (int c = 1; c <= 8; ++c)
    for (const char* frames : {"0-5", "6-10"}) {
      const std::regex row(" " + std::to_string(c) + " +" + frames + " +" +
                           (c == 3 ? "FAILED" : "COMPLETED"));
      EXPECT_TRUE(std::regex_search(status.out, row)) << c << " " << frames << "\n" << status.out;
    }
  // The failed tasks say why, once: a scene that refuses to render is not put back.
  const std::regex failedRow("\n[0-9]+ +3 +[0-9-]+ +FAILED +[a-z0-9]* +hexaform: " +
                             cameraFolder(3) + ".hxf: syntax: parse error");
  EXPECT_EQ(std::distance(std::sregex_iterator(status.out.begin(), status.out.end(), failedRow),
                          std::sregex_iterator()),
            2)
      << status.out;
  EXPECT_NE(status.out.find("camera 3: 0 of 11 done, 11 failed\n"), std::string::npos)
      << status.out;
  EXPECT_NE(status.out.find("camera 4: 11 of 11 done\n"), std::string::npos) << status.out;
  EXPECT_NE(status.out.find("job " + job + ": failed, 2 of 16 tasks failed\n"), std::string::npos)
      << status.out;
  EXPECT_EQ(status.out.find("requeued"), std::string::npos) << status.out;
  const Outcome gathered = farm("gather " + job + " --out gathered");
  EXPECT_EQ(gathered.status, 1);
  EXPECT_NE(gathered.out.find("missing: camera 3: frames 0-10"), std::string::npos) << gathered.out;
  EXPECT_EQ(gathered.out.find("missing: camera 2"), std::string::npos) << gathered.out;
  EXPECT_TRUE(namesIn(work / "gathered" / viewFolder(3)).empty());

  // The scene mended, the resubmission renders camera 3 alone and leaves the others' files.
  fs::copy_file(kept, scene3, fs::copy_options::overwrite_existing);
  const auto before = renderedFiles(work);
  ASSERT_EQ(before.size(), 7u * kFrames);
  const Outcome resubmitted = farm("resubmit " + job);
  ASSERT_EQ(resubmitted.status, 0) << resubmitted.out;
  const std::string second = jobOf(resubmitted);
  ASSERT_FALSE(second.empty()) << resubmitted.out;
  ASSERT_NE(second, job);
  const Outcome secondStatus = waitFor(second);
  EXPECT_EQ(secondStatus.status, 0) << secondStatus.out;
  const std::regex rows("\n[0-9]+ +([0-9]+) +([0-9-]+) +([A-Z]+)");
  std::vector<std::string> tasks;
  for (auto it = std::sregex_iterator(secondStatus.out.begin(), secondStatus.out.end(), rows);
       it != std::sregex_iterator(); ++it)
    tasks.push_back((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str());
  EXPECT_EQ(tasks, (std::vector<std::string>{"3 0-5 COMPLETED", "3 6-10 COMPLETED"}))
      << secondStatus.out;
  const auto after = renderedFiles(work);
  EXPECT_EQ(after.size(), 8u * kFrames);
  for (const auto& [file, written] : before) EXPECT_EQ(after.at(file), written) << file;

  const Outcome complete = farm("gather " + second + " --out gathered");
  EXPECT_EQ(complete.status, 0) << complete.out;
  for (int c = 1; c <= 8; ++c)
    EXPECT_EQ(namesIn(work / "gathered" / viewFolder(c)), everyFrame()) << c;
  // Nothing is missing any more, so a further resubmission has nothing to do.
  const Outcome nothing = farm("resubmit " + second);
  EXPECT_EQ(nothing.status, 0) << nothing.out;
  EXPECT_NE(nothing.out.find("nothing is missing"), std::string::npos) << nothing.out;
}

}  // namespace
}  // namespace farm_test
