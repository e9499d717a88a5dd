// The farm as a studio runs it, on a real single-node Slurm: the demo scene prepared for
// network rendering, its eight scenes submitted as one job array of hexaform --render tasks,
// watched and gathered; a task that fails is reported and only its frames are rendered again.
#include <OpenImageIO/imagebufalgo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "scene/document.h"
#include "scene/scene_file.h"

namespace farm_test {
namespace {

namespace fs = std::filesystem;
using namespace hexaform::scene;

constexpr int kWidth = 48;
constexpr int kHeight = 27;
constexpr int kFrames = 11;  // the demo's frames 0 to 10

struct Outcome {
  int status = -1;
  std::string out;  // standard output and error together
};

// Runs a shell command line in folder.
Outcome run(const fs::path& folder, const std::string& command) {
  Outcome result;
  const std::string line = "cd '" + folder.string() + "' && " + command + " 2>&1";
  FILE* pipe = ::popen(line.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    result.out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string cameraFolder(int camera) { return "demo_Camera" + std::to_string(camera); }
std::string viewFolder(int camera) { return "cam00" + std::to_string(camera); }
std::string frameFile(int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "demo%04d.png", frame);
  return name;
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    names.insert(entry.path().filename());
  return names;
}

std::set<std::string> everyFrame() {
  std::set<std::string> names;
  for (int f = 0; f < kFrames; ++f) names.insert(frameFile(f));
  return names;
}

// Every file of the camera folders' renders with the time it was last written.
std::map<fs::path, fs::file_time_type> renderedFiles(const fs::path& root) {
  std::map<fs::path, fs::file_time_type> files;
  for (int c = 1; c <= 8; ++c)
    for (int f = 0; f < kFrames; ++f) {
      const fs::path file = root / cameraFolder(c) / "out" / frameFile(f);
      if (fs::exists(file)) files[file] = fs::last_write_time(file);
    }
  return files;
}

// The job ID that submit and resubmit print as their last line.
std::string jobOf(const Outcome& submitted) {
  std::smatch match;
  static const std::regex lastLineIsAJob("(^|\n)([0-9]+)\n?$");
  return std::regex_search(submitted.out, match, lastLineIsAJob) ? match[2].str() : "";
}

class Farm : public ::testing::Test {
 protected:
  // Slurm is this machine's: farm tests of other builds wait for the lock.
  static void SetUpTestSuite() {
    lock_ = ::open((fs::temp_directory_path() / "hexaform-farm-test.lock").c_str(),
                   O_CREAT | O_RDWR, 0600);
    ASSERT_GE(lock_, 0);
    ASSERT_EQ(::flock(lock_, LOCK_EX), 0);
    const Outcome started = run(fs::current_path(), std::string(SLURM_LOCAL) + " start");
    ASSERT_EQ(started.status, 0) << started.out;
    // The last line says where the configuration the Slurm commands need lies.
    const size_t conf = started.out.rfind("SLURM_CONF=");
    ASSERT_NE(conf, std::string::npos) << started.out;
    std::string path = started.out.substr(conf + 11);
    path = path.substr(0, path.find('\n'));
    ::setenv("SLURM_CONF", path.c_str(), 1);
  }
  static void TearDownTestSuite() {
    const Outcome stopped = run(fs::current_path(), std::string(SLURM_LOCAL) + " stop");
    EXPECT_EQ(stopped.status, 0) << stopped.out;
    ::close(lock_);
  }

  void SetUp() override {
    work = fs::temp_directory_path() /
           ("hexaform-farm-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(work);
    fs::create_directories(work / "state");
    ::setenv("HEXAFORM_FARM_STATE", (work / "state").c_str(), 1);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(work);
  }

  // The demo, small, in work/demo/demo.hxf, with the rig merged and prepared for network
  // rendering; also rendered by the local render job into work/local/out when asked.
  void prepareDemo(bool renderLocally) {
    ReadResult demo = loadScene(DEMO_SCENE);
    ASSERT_TRUE(demo.document) << demo.error;
    demo.document->activeRenderData()->settings.set(RS_WIDTH, int32_t{kWidth});
    demo.document->activeRenderData()->settings.set(RS_HEIGHT, int32_t{kHeight});
    fs::create_directories(work / "demo");
    std::string error;
    ASSERT_TRUE(saveScene(*demo.document, work / "demo" / "demo.hxf", error)) << error;
    if (renderLocally) {
      fs::create_directories(work / "local");
      const Outcome local = run(work / "local", std::string(HEXAFORM) +
                                                    " ../demo/demo.hxf --samples 1 --run 'Merge "
                                                    "Oculane Rig' --run 'Oculane Render'");
      ASSERT_EQ(local.status, 0) << local.out;
    }
    const Outcome prepared =
        run(work, std::string(HEXAFORM) +
                      " demo/demo.hxf --run 'Merge Oculane Rig' --run 'Prepare "
                      "Oculane Scenes for Network Rendering'");
    ASSERT_EQ(prepared.status, 0) << prepared.out;
    for (int c = 1; c <= 8; ++c)
      ASSERT_TRUE(fs::exists(work / cameraFolder(c) / (cameraFolder(c) + ".hxf"))) << c;
  }

  Outcome farm(const std::string& arguments) {
    return run(work, std::string(HEXAFORM_FARM) + " " + arguments);
  }
  // Waits for every task of job; the status table.
  Outcome waitFor(const std::string& job) { return farm("status " + job + " --wait"); }

  fs::path work;
  static int lock_;
};

int Farm::lock_ = -1;

TEST_F(Farm, ThePreparedScenesRenderedAsAnArrayGatherIntoTheFramesOfTheLocalRenderJob) {
  prepareDemo(true);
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
      EXPECT_EQ(farmFrame.spec().width, kWidth);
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
  const fs::path changed = work / "gathered" / viewFolder(2) / frameFile(5);
  std::ofstream(changed, std::ios::trunc) << "someone else's";
  const Outcome refused = farm("gather " + job + " --out gathered");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("not overwritten, a different file is there: gathered/" +
                             viewFolder(2) + "/" + frameFile(5)),
            std::string::npos)
      << refused.out;
  std::ifstream kept(changed);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone else's");
}

TEST_F(Farm, AFailedTaskIsReportedWithItsCameraAndFramesAndOnlyThoseAreRenderedAgain) {
  prepareDemo(false);
  const fs::path scene3 = work / cameraFolder(3) / (cameraFolder(3) + ".hxf");
  const fs::path kept = work / "scene3.hxf";
  fs::copy_file(scene3, kept);
  std::ofstream(scene3, std::ios::trunc) << "{ not a scene";

  const Outcome submitted = farm("submit . --scene demo --chunk 6 --renderer null");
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
