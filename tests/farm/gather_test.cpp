// What gather takes from the camera folders of a job: only finished frames, checked as a resumed
// render checks them, and each copied whole even when gather itself is killed. No Slurm: gather
// reads the job's record and the files.
#include "farm/gather.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "render/image_output.h"
#include "scene/document.h"
#include "scene/scene_file.h"

namespace farm_test {
namespace {

namespace fs = std::filesystem;
using hexaform::farm::FrameStates;
using hexaform::farm::GatherReport;
using hexaform::farm::JobRecord;

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The eight prepared folders of a scene S rendering W x H into out/shot.png, with the frames of
// the record rendered into each (noise, so that they are large and do not compress).
class Gather : public testing::Test {
 protected:
  fs::path root =
      fs::temp_directory_path() / ("oculane-gather-" + std::to_string(::getpid()) + "-" +
                                   testing::UnitTest::GetInstance()->current_test_info()->name());
  JobRecord record;
  int width = 0, height = 0;

  ~Gather() override { fs::remove_all(root); }

  void prepare(int w, int h) {
    width = w, height = h;
    fs::remove_all(root);
    record.job = "4242";
    record.scene = "S";
    record.parent = root;
    record.frames = {0, 1};
    record.files = {"out/shot0000.png", "out/shot0001.png"};
    std::mt19937 noise(7);
    for (int c = 1; c <= 8; ++c) {
      const fs::path folder = record.cameraFolder(c);
      fs::create_directories(folder / "out");
      auto doc = hexaform::scene::Document::makeNew();
      doc->activeRenderData()->settings.set(RS_WIDTH, w);
      doc->activeRenderData()->settings.set(RS_HEIGHT, h);
      std::string error;
      ASSERT_TRUE(hexaform::scene::saveScene(
          *doc, folder / ("S_Camera" + std::to_string(c) + ".hxf"), error))
          << error;
      for (const fs::path& file : record.files) writeFrame(folder / file, w, h, noise);
    }
  }
  static void writeFrame(const fs::path& file, int w, int h, std::mt19937& noise) {
    std::vector<std::uint8_t> pixels(size_t(w) * h * 4);
    for (auto& p : pixels) p = std::uint8_t(noise());
    ASSERT_EQ(hexaform::render::writeImageFile(file, w, h, 4, pixels), "");
  }
  fs::path frame(int camera, int i) { return record.cameraFolder(camera) / record.files[i]; }
  fs::path gathered(int camera, int i) {
    return root / "shot" / ("cam00" + std::to_string(camera)) / record.files[i].filename();
  }
};

TEST_F(Gather, TakesOnlyFinishedFramesAndListsTheOthersForResubmit) {
  prepare(48, 27);
  fs::resize_file(frame(2, 1), fs::file_size(frame(2, 1)) - 5);  // its end marker cut off
  std::mt19937 noise(1);
  writeFrame(frame(3, 0), 16, 16, noise);  // whole, but not the scenes' size
  fs::remove(frame(4, 1));
  // In the gathered folder already: a frame cut off by an earlier gather, replaced now, and a
  // different finished frame, which is someone's and left alone.
  fs::create_directories(gathered(5, 0).parent_path());
  fs::copy_file(frame(5, 0), gathered(5, 0));
  fs::resize_file(gathered(5, 0), fs::file_size(gathered(5, 0)) / 2);
  fs::create_directories(gathered(6, 1).parent_path());
  writeFrame(gathered(6, 1), width, height, noise);
  const std::string someones = bytesOf(gathered(6, 1));

  const FrameStates states = hexaform::farm::frameStates(record);
  std::vector<std::vector<bool>> unfinished(8, std::vector<bool>(2));
  unfinished[1][1] = unfinished[2][0] = unfinished[3][1] = true;
  EXPECT_EQ(states.unfinished(), unfinished);

  const GatherReport report = hexaform::farm::gather(record, root / "shot");
  EXPECT_EQ(report.error, "");
  EXPECT_EQ(report.missing, std::vector<std::string>{"camera 4: frames 1-1"});
  EXPECT_EQ(report.bad, (std::vector<std::string>{"camera 2: frames 1-1", "camera 3: frames 0-0"}));
  EXPECT_EQ(report.refused, std::vector<std::string>{gathered(6, 1).string()});
  EXPECT_EQ(report.copied, 16 - 4);
  for (int c = 1; c <= 8; ++c)
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(gathered(c, i));
      if (unfinished[size_t(c - 1)][size_t(i)])
        EXPECT_FALSE(fs::exists(gathered(c, i)));
      else if (c == 6 && i == 1)
        EXPECT_EQ(bytesOf(gathered(c, i)), someones);
      else
        EXPECT_EQ(bytesOf(gathered(c, i)), bytesOf(frame(c, i)));
    }
}

// Runs hexaform-farm gather on the record; its exit status, or -1 when it was killed after
// `killAfter`.
int runGather(const fs::path& out, std::chrono::microseconds killAfter) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const std::string target = out.string();
    ::execl(HEXAFORM_FARM, HEXAFORM_FARM, "gather", "4242", "--out", target.c_str(), nullptr);
    ::_exit(127);
  }
  if (killAfter.count() > 0) {
    std::this_thread::sleep_for(killAfter);
    ::kill(pid, SIGKILL);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(Gather, KilledAtAnyMomentItLeavesNoFrameCutOffUnderItsName) {
  prepare(640, 400);
  ::setenv("HEXAFORM_FARM_STATE", (root / "state").c_str(), 1);
  std::string error;
  ASSERT_TRUE(hexaform::farm::saveRecord(record, error)) << error;

  const fs::path out = root / "shot";
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(runGather(out, {}), 0);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  std::mt19937 moments(11);
  for (int k = 0; k < 5; ++k) {
    fs::remove_all(out);
    const auto after = std::chrono::microseconds(moments() % (took.count() + 1));
    SCOPED_TRACE("killed after " + std::to_string(after.count()) + " us");
    runGather(out, after);
    for (int c = 1; c <= 8; ++c)
      for (int i = 0; i < 2; ++i)
        if (fs::exists(gathered(c, i))) {
          EXPECT_EQ(bytesOf(gathered(c, i)), bytesOf(frame(c, i)));
        }
    // The next gather takes up where it ended.
    EXPECT_EQ(runGather(out, {}), 0);
  }
}

}  // namespace
}  // namespace farm_test
