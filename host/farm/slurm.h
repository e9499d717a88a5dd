// Slurm through its own commands: sbatch submits, squeue and sacct tell how the tasks fare.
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

// The state of each array task of job by index (PENDING, RUNNING, COMPLETED, FAILED, ...):
// what squeue knows, then what sacct has recorded of the tasks squeue no longer lists.
std::map<int, std::string> taskStates(const std::string& job);

// True while a state means the task has yet to end.
bool stillToEnd(const std::string& state);

}  // namespace hexaform::farm
