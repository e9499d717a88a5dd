// How the farm tool tells a job's progress from what Slurm and the tasks' logs say, and when it
// refuses a folder the nodes cannot see.
#include "farm/progress.h"

#include <gtest/gtest.h>

#include "farm/shared_storage.h"

namespace farm_test {
namespace {

using namespace hexaform::farm;

// Camera 1 in two tasks of frames 0-1 and 2-3, camera 2 in one of 0-3.
JobRecord twoCameras() {
  JobRecord record;
  record.job = "7";
  record.frames = {0, 1, 2, 3};
  record.tasks = {{1, 0, 1}, {1, 2, 3}, {2, 0, 3}};
  return record;
}

TEST(Progress, RequeuedTasksAreThoseStartedAgainAfterALostStart) {
  struct Case {
    const char* name;
    TaskState now;
    std::vector<std::string> starts;
    std::vector<std::string> lost;
    bool requeued;
    bool waitsToBeReleased;
  };
  const Case cases[] = {
      {"never started", {"PENDING", "", "Resources"}, {}, {}, false, false},
      {"running its first start", {"RUNNING", "node1", ""}, {"node1"}, {}, false, false},
      {"ended on its first start", {"COMPLETED", "", ""}, {"node1"}, {}, false, false},
      {"failed on its first start", {"FAILED", "", ""}, {"node3"}, {}, false, false},
      {"put back after its node was lost",
       {"PENDING", "", "BeginTime", 1},
       {"node2"},
       {"node2"},
       true,
       true},
      {"put back, not yet held", {"PENDING", "", "", 1}, {"node2"}, {"node2"}, true, false},
      {"lost before its script began, as Slurm tells",
       {"PENDING", "", "BeginTime", 1},
       {},
       {},
       true,
       true},
      {"running again elsewhere",
       {"RUNNING", "node3", "", 1},
       {"node2", "node3"},
       {"node2"},
       true,
       false},
      {"lost twice, then done, after Slurm forgot it",
       {"COMPLETED", "", ""},
       {"node2", "node1", "node3"},
       {"node2", "node1"},
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobRecord record = twoCameras();
    record.tasks.resize(1);
    const auto tasks = tasksProgress(record, {{0, c.now}}, {{0, c.starts}});
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].lostStarts, c.lost);
    EXPECT_EQ(tasks[0].requeued(), c.requeued);
    EXPECT_EQ(waitsAfterRequeue(tasks[0]), c.waitsToBeReleased);
  }
  // A loss that left no start record is said without a node.
  TaskProgress lost;
  lost.now = {"PENDING", "", "BeginTime", 1};
  EXPECT_EQ(lost.lostWhere(), "on a node");
  lost.lostStarts = {"node2", "node1"};
  EXPECT_EQ(lost.lostWhere(), "on node2, node1");
}

TEST(Progress, EachCamerasFramesAreCountedByWhatTheirTasksAreDoing) {
  const JobRecord record = twoCameras();
  // Camera 1: frames 0-1 done; its second task runs again on node3 after node2 was lost and has
  // written frame 2. Camera 2: its task failed after writing frame 0.
  const auto tasks = tasksProgress(
      record, {{0, {"COMPLETED", "", ""}}, {1, {"RUNNING", "node3", ""}}, {2, {"FAILED", "", ""}}},
      {{0, {"node1"}}, {1, {"node2", "node3"}}, {2, {"node1"}}});
  const std::vector<std::vector<bool>> missing{{false, false, false, true},
                                               {false, true, true, true}};
  const auto cameras = camerasProgress(record, tasks, missing);
  ASSERT_EQ(cameras.size(), 2u);
  EXPECT_EQ(describeCamera(1, cameras[0]), "camera 1: 3 of 4 done, 1 running (node3), 2 requeued");
  EXPECT_EQ(describeCamera(2, cameras[1]), "camera 2: 1 of 4 done, 3 failed");
  EXPECT_EQ(describeJob(tasks),
            "running, 2 of 3 tasks ended; 1 task requeued (started before on node2)");

  const auto waiting = tasksProgress(record, {{0, {"PENDING", "", "Priority"}}}, {});
  const auto untouched = camerasProgress(record, waiting, {{1, 1, 1, 1}, {1, 1, 1, 1}});
  // Tasks neither Slurm nor their logs know of are not counted as waiting.
  EXPECT_EQ(describeCamera(1, untouched[0]),
            "camera 1: 0 of 4 done, 2 waiting, 2 of tasks Slurm no longer knows");
  EXPECT_EQ(describeCamera(2, untouched[1]),
            "camera 2: 0 of 4 done, 4 of tasks Slurm no longer knows");
  EXPECT_EQ(describeJob(waiting), "pending");
}

TEST(Progress, TheJobAsAWhole) {
  const JobRecord record = twoCameras();
  auto job = [&](std::map<int, TaskState> states) {
    return describeJob(tasksProgress(record, states, {}));
  };
  const TaskState completed{"COMPLETED", "", ""}, failed{"FAILED", "", ""};
  EXPECT_EQ(job({{0, completed}, {1, completed}, {2, completed}}), "completed");
  EXPECT_EQ(job({{0, completed}, {1, failed}, {2, {"TIMEOUT", "", ""}}}),
            "failed, 2 of 3 tasks failed");
  EXPECT_EQ(job({{0, completed}, {1, {"PENDING", "", ""}}, {2, completed}}),
            "running, 2 of 3 tasks ended");
}

TEST(SharedStorage, AFolderOnThisMachinesDiskIsRefusedOnlyWhenANodeIsAnotherMachine) {
  struct Case {
    const char* name;
    std::string kind;
    std::vector<std::string> hosts;
    std::string refusal;  // empty: accepted
  };
  const Case cases[] = {
      {"every node is this machine", "ext4", {"render1", "render1.studio", "localhost"}, ""},
      {"a shared file system", "", {"node1", "node2"}, ""},
      {"no node known", "ext4", {}, ""},
      {"nodes elsewhere, a local disk",
       "xfs",
       {"render1", "node2", "node1", "node2"},
       "/shots/a is on a disk of this machine (xfs), which the nodes node1, node2 cannot see: "
       "put it on storage every node mounts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(unseenByNodes("/shots/a", c.kind, "render1", c.hosts), c.refusal);
  }
  // /proc is neither a disk nor shared: it cannot tell, and does not refuse.
  EXPECT_EQ(localDiskKind("/proc"), "");
}

}  // namespace
}  // namespace farm_test
