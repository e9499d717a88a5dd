// Slurm through its own commands: sbatch submits, squeue and sacct tell how the tasks fare,
// scontrol lets a waiting task start, sinfo names the nodes.
// Nothing of the scheduler is done here.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hexaform::farm {

struct ToolOutput {
  int status = -1;  // the exit status; -1 when the program could not be run
  std::string out;  // its standard output
};

// Runs a program (looked up in PATH) without a shell and collects its standard output; its
// errors go to ours, or nowhere when quiet.
ToolOutput runTool(const std::vector<std::string>& argv, bool quiet = false);

// Submits the batch script; the job ID, or nothing with error set.
std::optional<std::string> submitBatch(const std::filesystem::path& script, std::string& error);

struct TaskState {
  std::string state;   // PENDING, RUNNING, COMPLETED, FAILED, ...
  std::string node;    // where it runs, while it does
  std::string reason;  // why it waits, while it does
  int restarts = 0;    // how often Slurm put it back, as long as it knows
  bool operator==(const TaskState&) const = default;
};

// The state of each array task of job by index: what squeue knows, then what sacct has
// recorded of the tasks squeue no longer lists.
std::map<int, TaskState> taskStates(const std::string& job);

// Lets task index of job, which waits for its begin time, start now; false when Slurm refuses.
bool startNow(const std::string& job, int index);

// The host name of every node of partition (the default one when empty).
std::vector<std::string> nodeHosts(const std::string& partition);

// True while a state means the task has yet to end.
bool stillToEnd(const std::string& state);

}  // namespace hexaform::farm
