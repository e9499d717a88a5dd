// The demo scene with the rig merged, open in a host that renders with the null renderer, and
// the render jobs run on it through the plug-in's commands.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host_fixture.h"
#include "scene/document.h"
#include "scene/scene_file.h"

namespace jobs_test {

namespace fs = std::filesystem;
using hexaform::scene::Document;
using hexaform::scene::FilePath;
using hexaform::scene::Settings;
using hexaform::scene::Time;

constexpr int32_t kRender = 1024741;
constexpr int32_t kRenderSequence = 1024742;
constexpr int32_t kMergeRig = 1024743;

// What one render call was asked for, from the journal.
struct Render {
  std::string camera, path;
  Time time;
  std::vector<int> frames;
  int status = 0;
};

class JobTest : public testing_support::HostTest {
 protected:
  // A parameterised test's name ("Case/2") as one folder name, so that removing it leaves nothing.
  static std::string folderName(std::string testName) {
    std::replace(testName.begin(), testName.end(), '/', '-');
    return testName;
  }

  JobTest()
      : out(fs::temp_directory_path() /
            ("oculane-jobs-" + std::to_string(::getpid()) + "-" +
             folderName(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    host.rendering().choose("null");
    std::string error;
    EXPECT_TRUE(host.load(testing_support::kPluginFolder, error)) << error;
    auto read = hexaform::scene::loadScene(std::string(HEXAFORM_SOURCE_DIR) + "/examples/demo.hxf");
    EXPECT_TRUE(read.document) << read.error;
    host.documents().open(std::move(read.document));
    EXPECT_TRUE(run(kMergeRig));
    fs::remove_all(out);
    settings().set(RS_PATH, FilePath{(out / "renders" / "shot.png").string()});
    host.journal().clear();
  }
  ~JobTest() override {
    waitForJobs();
    fs::remove_all(out);
  }

  Document& doc() { return *host.documents().active(); }
  Settings& settings() { return doc().activeRenderData()->settings; }
  void setRange(int mode, Time from, Time to, int step = 1) {
    settings().set(RS_FRAMEMODE, mode);
    settings().set(RS_FRAMEFROM, from);
    settings().set(RS_FRAMETO, to);
    settings().set(RS_FRAMESTEP, step);
  }
  void removeObject(const std::string& name) { doc().removeObject(doc().findObject(name)); }

  bool run(int32_t id) { return host.commands().find(id)->execute(host.documents().active()); }
  // Runs a command and waits until its job has ended.
  bool runJob(int32_t id) {
    bool started = run(id);
    waitForJobs();
    return started;
  }
  void waitForJobs() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (host.threads().running() > 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(host.threads().running(), 0u) << "a job is still running";
  }
  // Waits until the journal holds at least n render events.
  void waitForRenders(size_t n) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (events("render").size() < n && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  }

  std::vector<Render> renders() {
    std::vector<Render> seen;
    for (const auto& e : events("render")) {
      const auto& f = e.fields;
      seen.push_back({f["camera"], f["path"], Time(f["time"][0], f["time"][1]),
                      f["frames"].get<std::vector<int>>(), f["status"]});
    }
    return seen;
  }
  std::vector<std::string> texts(const std::string& kind) {
    std::vector<std::string> seen;
    for (const auto& e : events(kind)) seen.push_back(e.fields["text"]);
    return seen;
  }
  // What the plug-in printed: the console without the host's own lines on the files its renders
  // wrote and on where one stopped.
  std::vector<std::string> pluginTexts() {
    std::vector<std::string> seen = texts("console");
    std::erase_if(seen, [](const std::string& line) {
      return line.starts_with("wrote ") || line.starts_with("render stopped ");
    });
    return seen;
  }
  std::vector<int> statusPercents() {
    std::vector<int> seen;
    for (const auto& e : events("status-bar")) seen.push_back(e.fields["percent"]);
    return seen;
  }
  std::string cameraPath(int c) const {
    return (out / "renders" / ("cam00" + std::to_string(c)) / "shot.png").string();
  }
  static std::string cameraName(int c) { return "Oculane Camera " + std::to_string(c); }

  fs::path out;
};

}  // namespace jobs_test
