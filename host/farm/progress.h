// How far a job has come, from what Slurm tells of its tasks, where each task started and which
// frames have their file: per task, per camera and for the job as a whole.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "job_record.h"
#include "slurm.h"

namespace hexaform::farm {

struct TaskProgress {
  TaskState now;                    // UNKNOWN when neither Slurm nor its log tells
  std::vector<std::string> starts;  // the node of each start, in order
  // Started again after an earlier start that did not end it (a lost node): the nodes of those
  // that reached the task's script.
  std::vector<std::string> lostStarts;
  bool requeued() const { return !lostStarts.empty() || now.restarts > 0; }
  // "on node2", or "on a node" when the lost start did not reach the task's script.
  std::string lostWhere() const;
  bool running() const;
  bool known() const { return now.state != "UNKNOWN"; }
  bool ended() const { return known() && !stillToEnd(now.state); }
};

// Each task of the record, by index.
std::vector<TaskProgress> tasksProgress(const JobRecord& record,
                                        const std::map<int, TaskState>& states,
                                        const std::map<int, std::vector<std::string>>& starts);

// A requeued task that waits for the begin time Slurm gave it when it put it back.
bool waitsAfterRequeue(const TaskProgress& task);

struct CameraProgress {
  int frames = 0;
  int done = 0;      // frames whose file is there
  int running = 0;   // frames still to come of running tasks
  int waiting = 0;   // frames still to come of tasks that have not started
  int requeued = 0;  // frames of tasks that were requeued
  int failed = 0;    // frames still missing of tasks that have ended
  int unknown = 0;   // frames still missing of tasks neither Slurm nor their logs know of
  std::vector<std::string> nodes;  // where its running tasks run
  bool operator==(const CameraProgress&) const = default;
};

// Each camera's frames (index camera - 1); missing as missingFrames gives it.
std::vector<CameraProgress> camerasProgress(const JobRecord& record,
                                            const std::vector<TaskProgress>& tasks,
                                            const std::vector<std::vector<bool>>& missing);

// "camera 2: 4 of 11 done, 4 running (node3), 3 waiting, 4 requeued"
std::string describeCamera(int camera, const CameraProgress& progress);

// "completed", "failed, 2 of 24 tasks failed", "running, 10 of 24 tasks ended", "pending", with
// "; 2 tasks requeued (started before on node2)" when some were.
std::string describeJob(const std::vector<TaskProgress>& tasks);

}  // namespace hexaform::farm
