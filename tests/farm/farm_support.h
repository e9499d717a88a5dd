// What the farm tests share: a Slurm of this machine started once per suite (scripts/slurm-local,
// with one node or several), the demo prepared for network rendering in a folder of each test's
// own, and the farm tool and hexaform run on it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace farm_test {

namespace fs = std::filesystem;

constexpr int kFrames = 11;  // the demo's frames 0 to 10

struct Outcome {
  int status = -1;
  std::string out;  // standard output and error together
};

// Runs a shell command line in folder.
Outcome run(const fs::path& folder, const std::string& command);

std::string cameraFolder(int camera);  // demo_Camera3
std::string viewFolder(int camera);    // cam003
std::string frameFile(int frame);      // demo0004.png
std::set<std::string> namesIn(const fs::path& folder);
std::set<std::string> everyFrame();

// Every file of the camera folders' renders under root with the time it was last written.
std::map<fs::path, fs::file_time_type> renderedFiles(const fs::path& root);

// The job ID that submit and resubmit print as their last line.
std::string jobOf(const Outcome& submitted);

struct DemoSize {
  int width = 0, height = 0, samples = 1;
};

class FarmTest : public ::testing::Test {
 protected:
  // Slurm is this machine's: farm tests of other builds wait for the lock.
  static void startSlurm(int nodes);
  static void TearDownTestSuite();

  void SetUp() override;
  void TearDown() override;

  // The demo at size in work/demo/demo.hxf, with the rig merged and prepared for network
  // rendering; also rendered by the local render job into work/local/out when asked.
  void prepareDemo(const DemoSize& size, bool renderLocally);

  Outcome farm(const std::string& arguments);
  // Waits for every task of job; the status table.
  Outcome waitFor(const std::string& job) { return farm("status " + job + " --wait"); }

  fs::path work;

 private:
  static int lock_;
};

}  // namespace farm_test
