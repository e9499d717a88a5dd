/*
 * Runs Slurm's commands as child processes through runTool and picks their text output apart. Both
 * state queries feed one map through readStates, which keeps an entry already there, so the order
 * of the queries decides which answer wins. The queries for states and nodes ignore the exit
 * status, so a command that cannot be run gives an empty result and no error; submitBatch and
 * startNow do check it.
 */
#include "slurm.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

extern char** environ;

namespace hexaform::farm {

namespace {

std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '|');) fields.push_back(field);
  return fields;
}

// Lines "INDEX|STATE|NODE|REASON|RESTARTS" (sacct: "JOB_INDEX|STATE") into states, keeping those
// already known.
void readStates(const std::string& text, const std::string& job, std::map<int, TaskState>& states) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields = fieldsOf(line);
    if (fields.size() < 2) continue;
    std::string index = fields[0];
    // For job 123, sacct's "123_7" becomes "7"; squeue's %K gives the bare index already.
    if (index.rfind(job + "_", 0) == 0) index = index.substr(job.size() + 1);
    // Drops lines that do not stand for a single task, such as "123_[4-9]" for tasks still
    // pending, and keeps stoi from meeting text without digits.
    if (index.empty() || index.find_first_not_of("0123456789") != std::string::npos) continue;
    TaskState task;
    task.state = fields[1].substr(0, fields[1].find(' '));  // "CANCELLED by 0" and the like
    if (fields.size() > 2) task.node = fields[2];
    if (fields.size() > 3 && fields[3] != "None") task.reason = fields[3];
    if (fields.size() > 4) task.restarts = std::atoi(fields[4].c_str());
    states.emplace(std::stoi(index), task);
  }
}

}  // namespace

ToolOutput runTool(const std::vector<std::string>& argv, bool quiet) {
  ToolOutput result;
  int pipeEnds[2];
  if (argv.empty() || pipe(pipeEnds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  // The pointers lead into argv's own strings, which outlive the call; posix_spawnp does not write
  // to them despite the type.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up its write end before reading: read reports the end of the output
  // only once no process holds that end open.
  close(pipeEnds[1]);
  if (spawned == 0) {
    char buffer[4096];
    // The output is drained before waitpid. In the other order, a child that fills the pipe would
    // block on writing while the parent waits for it to exit.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
      result.out.append(buffer, size_t(n));
  }
  close(pipeEnds[0]);
  if (spawned != 0) return result;
  int status = 0;
  // A signal handled by this process can interrupt the wait, which is then taken up again.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal gives 128 plus its number, as shells do: SIGKILL (9) becomes 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::optional<std::string> submitBatch(const std::filesystem::path& script, std::string& error) {
  const ToolOutput sbatch = runTool({"sbatch", "--parsable", script.string()});
  // --parsable answers "JOB" or "JOB;CLUSTER".
  const std::string job = sbatch.out.substr(0, sbatch.out.find_first_of(";\n"));
  if (sbatch.status == 0 && !job.empty() &&
      job.find_first_not_of("0123456789") == std::string::npos)
    return job;
  error = sbatch.status < 0
              ? "sbatch cannot be run: is Slurm installed?"
              : "sbatch refused the job (exit status " + std::to_string(sbatch.status) + ")";
  return std::nullopt;
}

std::map<int, TaskState> taskStates(const std::string& job) {
  // squeue is read first because its lines carry node and reason; sacct's have the state alone and
  // fill in only the tasks still absent.
  std::map<int, TaskState> states;
  // -t all: also the tasks that ended, as long as the controller keeps them.
  readStates(runTool({"squeue", "-j", job, "-t", "all", "-r", "-h", "-o", "%K|%T|%N|%r"}, true).out,
             job, states);
  readStates(runTool({"sacct", "-j", job, "-X", "-n", "-P", "-o", "JobID,State"}, true).out, job,
             states);
  return states;
}

bool startNow(const std::string& job, int index) {
  const std::string task = job + "_" + std::to_string(index);
  return runTool({"scontrol", "update", "JobId=" + task, "StartTime=now"}, true).status == 0;
}

std::vector<std::string> nodeHosts(const std::string& partition) {
  std::vector<std::string> argv{"sinfo", "-h", "-N", "-o", "%n"};
  if (!partition.empty()) argv.insert(argv.end(), {"-p", partition});
  std::vector<std::string> hosts;
  std::istringstream lines(runTool(argv, true).out);
  for (std::string host; std::getline(lines, host);)
    if (!host.empty()) hosts.push_back(host);
  return hosts;
}

// Any state not named here counts as ended, even UNKNOWN, which is why TaskProgress::ended() asks
// known() first.
bool stillToEnd(const std::string& state) {
  return state == "PENDING" || state == "RUNNING" || state == "CONFIGURING" ||
         state == "COMPLETING" || state == "SUSPENDED" || state == "REQUEUED" ||
         state == "RESIZING" || state == "SIGNALING" || state == "STAGE_OUT";
}

}  // namespace hexaform::farm
