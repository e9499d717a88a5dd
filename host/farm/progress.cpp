/*
 * Joins a job's record with the states and starts found for its tasks, matching them by task
 * index. tasksProgress comes first, and its result must stay parallel to the record's tasks,
 * because camerasProgress reads both with one index. The camera counts then follow from the frames
 * between a task's first and last, the files still missing and the state of the task. The describe
 * functions put these results into words.
 */
#include "progress.h"

#include <algorithm>

namespace hexaform::farm {

namespace {

void addOnce(std::vector<std::string>& names, const std::string& name) {
  if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
    names.push_back(name);
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

std::string TaskProgress::lostWhere() const {
  return "on " + (lostStarts.empty() ? std::string("a node") : joined(lostStarts));
}

bool TaskProgress::running() const {
  return now.state == "RUNNING" || now.state == "CONFIGURING" || now.state == "COMPLETING";
}

std::vector<TaskProgress> tasksProgress(const JobRecord& record,
                                        const std::map<int, TaskState>& states,
                                        const std::map<int, std::vector<std::string>>& starts) {
  std::vector<TaskProgress> tasks(record.tasks.size());
  for (size_t i = 0; i < tasks.size(); ++i) {
    TaskProgress& task = tasks[i];
    const auto state = states.find(int(i));
    // UNKNOWN is neither running nor ended, so such a task stays out of both counts.
    task.now = state != states.end() ? state->second : TaskState{"UNKNOWN", "", ""};
    if (const auto started = starts.find(int(i)); started != starts.end())
      task.starts = started->second;
    // Waiting again after a start, every start was lost; otherwise all but the last.
    const bool waitsAgain = stillToEnd(task.now.state) && !task.running();
    // With starts on node1 and node2, a PENDING task has lost both, while a RUNNING or COMPLETED
    // one has lost only node1. The empty case is taken apart because 0 - 1 would wrap around in
    // size_t.
    const size_t lost =
        waitsAgain ? task.starts.size() : (task.starts.empty() ? 0 : task.starts.size() - 1);
    task.lostStarts.assign(task.starts.begin(), task.starts.begin() + long(lost));
  }
  return tasks;
}

// The reason BeginTime alone does not tell a requeue, since a job submitted with a begin time
// waits for the same reason; requeued() makes the difference.
bool waitsAfterRequeue(const TaskProgress& task) {
  return task.requeued() && task.now.state == "PENDING" && task.now.reason == "BeginTime";
}

std::vector<CameraProgress> camerasProgress(const JobRecord& record,
                                            const std::vector<TaskProgress>& tasks,
                                            const std::vector<std::vector<bool>>& missing) {
  std::vector<CameraProgress> cameras(missing.size());
  for (size_t c = 0; c < missing.size(); ++c) {
    cameras[c].frames = int(record.frames.size());
    // Done comes from the files alone, whatever state the tasks are in.
    for (bool gone : missing[c]) cameras[c].done += gone ? 0 : 1;
  }
  for (size_t t = 0; t < record.tasks.size(); ++t) {
    const Task& task = record.tasks[t];
    const TaskProgress& progress = tasks[t];
    // Cameras count from 1, so camera 1 is entry 0. at() throws when missing has no row for the
    // task's camera.
    CameraProgress& camera = cameras.at(size_t(task.camera - 1));
    if (progress.running()) addOnce(camera.nodes, progress.now.node);
    for (size_t f = 0; f < record.frames.size(); ++f) {
      // first and last are frame numbers, not positions, and both belong to the task: with frames
      // 0, 5, 10 and a task from 5 to 10, positions 1 and 2 pass.
      if (record.frames[f] < task.first || record.frames[f] > task.last) continue;
      // Counted before the file is looked at, so this number overlaps the others: a requeued
      // running task of 4 frames with 1 done adds 4 here and 3 to running.
      if (progress.requeued()) ++camera.requeued;
      if (!missing[size_t(task.camera - 1)][f]) continue;
      // The unknown test must stand before the final else: ended() is false for an unknown task
      // too, which would then count as waiting.
      if (progress.running())
        ++camera.running;
      else if (!progress.known())
        ++camera.unknown;
      else if (progress.ended())
        ++camera.failed;
      else
        ++camera.waiting;
    }
  }
  return cameras;
}

std::string describeCamera(int camera, const CameraProgress& p) {
  std::string text = "camera " + std::to_string(camera) + ": " + std::to_string(p.done) + " of " +
                     std::to_string(p.frames) + " done";
  if (p.running)
    text += ", " + std::to_string(p.running) + " running" +
            (p.nodes.empty() ? "" : " (" + joined(p.nodes) + ")");
  if (p.waiting) text += ", " + std::to_string(p.waiting) + " waiting";
  if (p.requeued) text += ", " + std::to_string(p.requeued) + " requeued";
  if (p.failed) text += ", " + std::to_string(p.failed) + " failed";
  if (p.unknown) text += ", " + std::to_string(p.unknown) + " of tasks Slurm no longer knows";
  return text;
}

std::string describeJob(const std::vector<TaskProgress>& tasks) {
  int ended = 0, completed = 0, running = 0, requeued = 0;
  std::vector<std::string> lostOn;
  for (const TaskProgress& task : tasks) {
    ended += task.ended() ? 1 : 0;
    completed += task.now.state == "COMPLETED" ? 1 : 0;
    running += task.running() ? 1 : 0;
    requeued += task.requeued() ? 1 : 0;
    for (const std::string& node : task.lostStarts) addOnce(lostOn, node);
  }
  const std::string of = " of " + std::to_string(tasks.size()) + " tasks ";
  std::string text;
  // The first match decides. Of 24 tasks all ended with 22 COMPLETED, the text is "failed, 2 of 24
  // tasks failed"; with 10 ended and the rest waiting it is "running", although none runs at the
  // moment.
  if (completed == int(tasks.size()))
    text = "completed";
  else if (ended == int(tasks.size()))
    text = "failed, " + std::to_string(ended - completed) + of + "failed";
  else if (running > 0 || ended > 0)
    text = "running, " + std::to_string(ended) + of + "ended";
  else
    text = "pending";
  // A restart count can mark a task as requeued without any recorded start, so the node list may
  // be empty here.
  if (requeued)
    text += "; " + std::to_string(requeued) + (requeued == 1 ? " task" : " tasks") + " requeued" +
            (lostOn.empty() ? "" : " (started before on " + joined(lostOn) + ")");
  return text;
}

}  // namespace hexaform::farm
