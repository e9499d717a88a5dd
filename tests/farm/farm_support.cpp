/*
 * Runs shell commands for the farm tests and sets up what they work on. All commands go through
 * one function that returns exit status and output together, and the fixture's methods build on
 * it. A suite first takes a machine-wide lock and starts Slurm, then each test gets an empty work
 * folder, and preparing the demo fills it with the camera folders the farm tool submits.
 * Environment variables carry the Slurm configuration and the state folder to the commands, which
 * inherit them.
 */
#include "farm_support.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "scene/document.h"
#include "scene/scene_file.h"

namespace farm_test {

using namespace hexaform::scene;

Outcome run(const fs::path& folder, const std::string& command) {
  Outcome result;
  // The && skips the command when the folder cannot be entered, so the outcome is then a failed
  // status rather than a run in the wrong place.
  const std::string line = "cd '" + folder.string() + "' && " + command + " 2>&1";
  FILE* pipe = ::popen(line.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    result.out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  // A shell ended by a signal has no exit code and counts as -1, as does a pipe that could not be
  // opened.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string cameraFolder(int camera) { return "demo_Camera" + std::to_string(camera); }
// The two fixed zeros give three digits only for cameras 1 to 9; the demo has eight.
std::string viewFolder(int camera) { return "cam00" + std::to_string(camera); }
std::string frameFile(int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "demo%04d.png", frame);
  return name;
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  // With the error code a folder that does not exist yields an empty set instead of throwing, so
  // tests can ask before anything is rendered.
  for (const auto& entry : fs::directory_iterator(folder, ec))
    names.insert(entry.path().filename());
  return names;
}

std::set<std::string> everyFrame() {
  std::set<std::string> names;
  for (int f = 0; f < kFrames; ++f) names.insert(frameFile(f));
  return names;
}

std::map<fs::path, fs::file_time_type> renderedFiles(const fs::path& root) {
  std::map<fs::path, fs::file_time_type> files;
  for (int c = 1; c <= 8; ++c)
    for (int f = 0; f < kFrames; ++f) {
      const fs::path file = root / cameraFolder(c) / "out" / frameFile(f);
      // Frames not yet rendered are left out, so the map's size counts them: with one of eight
      // cameras failed it is 7 * 11 = 77.
      if (fs::exists(file)) files[file] = fs::last_write_time(file);
    }
  return files;
}

std::string jobOf(const Outcome& submitted) {
  std::smatch match;
  static const std::regex lastLineIsAJob("(^|\n)([0-9]+)\n?$");
  return std::regex_search(submitted.out, match, lastLineIsAJob) ? match[2].str() : "";
}

int FarmTest::lock_ = -1;

void FarmTest::startSlurm(int nodes) {
  lock_ = ::open((fs::temp_directory_path() / "hexaform-farm-test.lock").c_str(), O_CREAT | O_RDWR,
                 0600);
  ASSERT_GE(lock_, 0);
  // Blocks until any other holder lets go, so it must come before the start below.
  ASSERT_EQ(::flock(lock_, LOCK_EX), 0);
  const Outcome started =
      run(fs::current_path(), std::string(SLURM_LOCAL) + " start --nodes " + std::to_string(nodes));
  ASSERT_EQ(started.status, 0) << started.out;
  // The last line says where the configuration the Slurm commands need lies.
  const size_t conf = started.out.rfind("SLURM_CONF=");
  ASSERT_NE(conf, std::string::npos) << started.out;
  // 11 is the length of "SLURM_CONF=".
  std::string path = started.out.substr(conf + 11);
  path = path.substr(0, path.find('\n'));
  ::setenv("SLURM_CONF", path.c_str(), 1);
}

void FarmTest::TearDownTestSuite() {
  // Slurm stops before the descriptor is closed, since closing it gives up the lock.
  const Outcome stopped = run(fs::current_path(), std::string(SLURM_LOCAL) + " stop");
  EXPECT_EQ(stopped.status, 0) << stopped.out;
  ::close(lock_);
}

void FarmTest::SetUp() {
  work =
      fs::temp_directory_path() / ("hexaform-farm-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // An earlier process with the same ID may have left a folder of this name.
  fs::remove_all(work);
  fs::create_directories(work / "state");
  ::setenv("HEXAFORM_FARM_STATE", (work / "state").c_str(), 1);
}

void FarmTest::TearDown() {
  // A failed test's folder stays for inspection.
  if (!HasFailure()) fs::remove_all(work);
}

void FarmTest::prepareDemo(const DemoSize& size, bool renderLocally) {
  ReadResult demo = loadScene(DEMO_SCENE);
  ASSERT_TRUE(demo.document) << demo.error;
  demo.document->activeRenderData()->settings.set(RS_WIDTH, int32_t{size.width});
  demo.document->activeRenderData()->settings.set(RS_HEIGHT, int32_t{size.height});
  fs::create_directories(work / "demo");
  std::string error;
  ASSERT_TRUE(saveScene(*demo.document, work / "demo" / "demo.hxf", error)) << error;
  if (renderLocally) {
    // Into local/out: a path on the command line is the working folder's.
    fs::create_directories(work / "local");
    const Outcome local =
        run(work / "local", std::string(HEXAFORM) + " ../demo/demo.hxf --samples " +
                                std::to_string(size.samples) +
                                " --output out/demo.png --run 'Merge Oculane Rig' --run "
                                "'Oculane Render'");
    ASSERT_EQ(local.status, 0) << local.out;
  }
  const Outcome prepared = run(work, std::string(HEXAFORM) +
                                         " demo/demo.hxf --run 'Merge Oculane Rig' --run 'Prepare "
                                         "Oculane Scenes for Network Rendering'");
  ASSERT_EQ(prepared.status, 0) << prepared.out;
  for (int c = 1; c <= 8; ++c)
    ASSERT_TRUE(fs::exists(work / cameraFolder(c) / (cameraFolder(c) + ".hxf"))) << c;
}

Outcome FarmTest::farm(const std::string& arguments) {
  return run(work, std::string(HEXAFORM_FARM) + " " + arguments);
}

}  // namespace farm_test
