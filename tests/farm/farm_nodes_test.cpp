// The farm on a Slurm of three nodes, one of which is lost in the middle of a job: the cameras'
// tasks spread over the nodes, the lost node's tasks run again on the others, and the gathered
// views are byte for byte those the local render job makes of the same scene.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

#include "farm_support.h"

namespace farm_test {
namespace {

// Large enough that a task's eleven frames take a while, so that it can be caught half-way.
constexpr DemoSize kSized{640, 360, 4};
constexpr const char* kLost = "node2";

class FarmOfThree : public FarmTest {
 protected:
  static void SetUpTestSuite() { startSlurm(3); }
};

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct RunningTask {
  int task = -1, camera = 0;
  std::string node;
};

// The status table's running tasks.
std::vector<RunningTask> runningIn(const std::string& status) {
  static const std::regex row("(^|\n)([0-9]+) +([0-9]+) +[0-9-]+ +RUNNING +([a-z0-9]+)");
  std::vector<RunningTask> running;
  for (auto it = std::sregex_iterator(status.begin(), status.end(), row);
       it != std::sregex_iterator(); ++it)
    running.push_back({std::stoi((*it)[2]), std::stoi((*it)[3]), (*it)[4]});
  return running;
}

TEST_F(FarmOfThree, ANodeLostMidJobCostsOnlyTimeAndTheGatheredViewsAreTheLocalRenders) {
  prepareDemo(kSized, true);
  const Outcome submitted =
      farm("submit . --scene demo --samples " + std::to_string(kSized.samples));
  ASSERT_EQ(submitted.status, 0) << submitted.out;
  const std::string job = jobOf(submitted);
  ASSERT_FALSE(job.empty()) << submitted.out;

  // Once the lost node runs a task that has begun to write its frames and written less than
  // half of them, it dies.
  std::set<std::string> nodesSeen;
  RunningTask caught;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (caught.task < 0 && std::chrono::steady_clock::now() < giveUp) {
    const Outcome status = farm("status " + job);
    for (const RunningTask& running : runningIn(status.out)) {
      nodesSeen.insert(running.node);
      const size_t written = namesIn(work / cameraFolder(running.camera) / "out").size();
      if (running.node == kLost && written > 0 && written < kFrames / 2) caught = running;
    }
    if (caught.task < 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_GE(caught.task, 0) << "no task of " << kLost << " was caught running";
  const Outcome lost = run(work, std::string(SLURM_LOCAL) + " lose " + kLost);
  ASSERT_EQ(lost.status, 0) << lost.out;
  EXPECT_EQ(nodesSeen.size(), 3u) << "the tasks did not spread over the three nodes";

  const Outcome done = waitFor(job);
  EXPECT_EQ(done.status, 0) << done.out;
  EXPECT_NE(done.out.find("task " + std::to_string(caught.task) + ", requeued after a start on " +
                          kLost + " was lost, released to start now"),
            std::string::npos)
      << done.out;
  const std::regex requeuedRow("(^|\n)" + std::to_string(caught.task) + " +" +
                               std::to_string(caught.camera) +
                               " +0-10 +COMPLETED +(node1|node3) +requeued, lost on " + kLost);
  EXPECT_TRUE(std::regex_search(done.out, requeuedRow)) << done.out;
  EXPECT_NE(
      done.out.find("camera " + std::to_string(caught.camera) + ": 11 of 11 done, 11 requeued"),
      std::string::npos)
      << done.out;
  EXPECT_TRUE(
      std::regex_search(done.out, std::regex("\njob " + job +
                                             ": completed; [1-8] tasks? requeued \\(started "
                                             "before on " +
                                             kLost + "\\)\n")))
      << done.out;

  const Outcome gathered = farm("gather " + job + " --out gathered");
  ASSERT_EQ(gathered.status, 0) << gathered.out;
  for (int c = 1; c <= 8; ++c) {
    SCOPED_TRACE(viewFolder(c));
    ASSERT_EQ(namesIn(work / "gathered" / viewFolder(c)), everyFrame());
    for (int f = 0; f < kFrames; ++f) {
      const std::string farmBytes = bytesOf(work / "gathered" / viewFolder(c) / frameFile(f));
      EXPECT_FALSE(farmBytes.empty()) << frameFile(f);
      EXPECT_TRUE(farmBytes == bytesOf(work / "local" / "out" / viewFolder(c) / frameFile(f)))
          << frameFile(f) << " differs from the local render's";
    }
  }
}

}  // namespace
}  // namespace farm_test
