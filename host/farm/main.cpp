// hexaform-farm: the eight prepared scenes of a shot rendered on a Slurm farm as one job array,
// watched, and gathered into the camera folders the local render job fills.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <thread>

#include "batch_script.h"
#include "gather.h"
#include "job_record.h"
#include "prepared.h"
#include "progress.h"
#include "shared_storage.h"
#include "slurm.h"
#include "task_logs.h"

namespace {

namespace fs = std::filesystem;
using namespace hexaform::farm;

// Returns the exit status 1, so that a caller can report and leave in one statement.
int fail(const std::string& message) {
  std::fprintf(stderr, "hexaform-farm: %s\n", message.c_str());
  return 1;
}

// The hexaform beside this program.
fs::path besideUs() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the bare program name is used instead of a full path.
  return ec ? fs::path("hexaform") : self.parent_path() / "hexaform";
}

// Why a node could not see one of the paths the tasks need, where that can be told.
std::string unseenPath(const std::vector<fs::path>& paths, const std::string& partition) {
  const std::vector<std::string> hosts = nodeHosts(partition);
  for (const fs::path& path : paths)
    if (std::string why = unseenByNodes(path, localDiskKind(path), thisHost(), hosts); !why.empty())
      return why;
  return {};
}

// Writes the batch script, submits it and keeps the record under the new job's ID; refuses
// when a node could not see the scenes, the program or the state folder.
int submit(JobRecord record, const fs::path& hexaform) {
  const fs::path state = stateFolder();
  std::error_code ec;
  fs::create_directories(state / "scripts", ec);
  fs::create_directories(state / "logs", ec);
  if (std::string why = unseenPath({record.parent, hexaform, state}, record.partition);
      !why.empty())
    return fail(why);
  const fs::path script =
      state / "scripts" /
      (record.scene + "-" + std::to_string(::getpid()) + "-" +
       std::to_string(std::chrono::system_clock::now().time_since_epoch().count()) + ".sh");
  std::ofstream(script) << batchScript(record, hexaform, state / "logs");
  std::string error;
  std::optional<std::string> job = submitBatch(script, error);
  if (!job) return fail(error);
  record.job = *job;
  if (!saveRecord(record, error)) return fail("job " + *job + " runs, but " + error);
  std::printf("%s\n", job->c_str());
  return 0;
}

// Zero stands for an option not given: chunk 0 leaves each camera's frames in one task, and
// samples 0 passes no --samples on.
struct SubmitOptions {
  std::string parent, scene, partition, renderer, hexaform;
  int chunk = 0, samples = 0;
};

int submitPrepared(const SubmitOptions& o) {
  const PreparedScenes prepared = findPrepared(o.parent, o.scene);
  if (!prepared.error.empty()) return fail(prepared.error);
  const fs::path hexaform = o.hexaform.empty() ? besideUs() : fs::path(o.hexaform);
  for (const std::string& warning : prepared.warnings)
    std::fprintf(stderr, "hexaform-farm: cannot read %s; its tasks will fail\n", warning.c_str());
  JobRecord record;
  record.scene = o.scene;
  record.parent = prepared.cameras.front().folder.parent_path();
  record.frames = prepared.frames;
  record.files = prepared.files;
  record.chunk = o.chunk;
  record.partition = o.partition;
  if (!o.renderer.empty()) record.renderOptions = {"--renderer", o.renderer};
  if (o.samples > 0) {
    record.renderOptions.push_back("--samples");
    record.renderOptions.push_back(std::to_string(o.samples));
  }
  const std::vector<std::vector<bool>> everything(kCameras,
                                                  std::vector<bool>(record.frames.size(), true));
  record.tasks = tasksFor(record.frames, everything, record.chunk);
  if (record.tasks.empty()) return fail("the render settings of " + o.scene + " ask for no frames");
  return submit(record, hexaform);
}

// What Slurm tells of each task, and for those it no longer knows, what the task recorded.
std::map<int, TaskState> statesOf(const JobRecord& record) {
  std::map<int, TaskState> states = taskStates(record.job);
  for (const auto& [index, ending] : recordedEndings(stateFolder() / "logs", record.job))
    states.emplace(index, TaskState{ending, "", ""});
  return states;
}

std::vector<TaskProgress> progressOf(const JobRecord& record) {
  return tasksProgress(record, statesOf(record),
                       recordedStarts(stateFolder() / "logs", record.job));
}

// Slurm holds a task it requeued back for a while (its begin time); nothing of the lost start
// is left to wait for, so such tasks may start at once. Each release is said once: released
// holds the tasks let go, with their number of starts then.
using Releases = std::set<std::pair<size_t, size_t>>;
void releaseRequeued(const JobRecord& record, const std::vector<TaskProgress>& tasks,
                     Releases& released) {
  for (size_t i = 0; i < tasks.size(); ++i) {
    const std::pair<size_t, size_t> release{i, tasks[i].starts.size()};
    if (!waitsAfterRequeue(tasks[i]) || released.count(release) || !startNow(record.job, int(i)))
      continue;
    released.insert(release);
    std::printf("task %zu, requeued after a start %s was lost, released to start now\n", i,
                tasks[i].lostWhere().c_str());
  }
}

std::string span(const Task& t) { return std::to_string(t.first) + "-" + std::to_string(t.last); }

// What a task's row adds to its state: why it failed, and where it was lost.
std::string noteOn(const JobRecord& record, size_t index, const TaskProgress& task) {
  std::string note;
  if (task.ended() && task.now.state != "COMPLETED")
    note = lastError(stateFolder() / "logs", record.job, int(index));
  if (task.requeued()) note += (note.empty() ? "" : "; ") + ("requeued, lost " + task.lostWhere());
  return note;
}

// Every task, each camera's frames and the job as a whole, waiting first until every task has
// ended when asked to; requeued tasks are released meanwhile.
int status(const JobRecord& record, bool wait) {
  std::vector<TaskProgress> tasks = progressOf(record);
  auto unfinished = [&] {
    return std::any_of(tasks.begin(), tasks.end(),
                       [](const TaskProgress& t) { return stillToEnd(t.now.state); });
  };
  Releases released;
  releaseRequeued(record, tasks, released);
  while (wait && unfinished()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    tasks = progressOf(record);
    releaseRequeued(record, tasks, released);
  }
  std::printf("%-6s %-7s %-10s %-11s %-10s %s\n", "task", "camera", "frames", "state", "node",
              "note");
  for (size_t i = 0; i < record.tasks.size(); ++i)
    std::printf("%-6zu %-7d %-10s %-11s %-10s %s\n", i, record.tasks[i].camera,
                span(record.tasks[i]).c_str(), tasks[i].now.state.c_str(),
                tasks[i].now.node.c_str(), noteOn(record, i, tasks[i]).c_str());
  const auto cameras = camerasProgress(record, tasks, missingFrames(record));
  for (size_t c = 0; c < cameras.size(); ++c)
    std::printf("%s\n", describeCamera(int(c) + 1, cameras[c]).c_str());
  std::printf("job %s: %s\n", record.job.c_str(), describeJob(tasks).c_str());
  const bool allDone = std::all_of(
      tasks.begin(), tasks.end(), [](const TaskProgress& t) { return t.now.state == "COMPLETED"; });
  return allDone ? 0 : 1;
}

int gatherInto(const JobRecord& record, const std::string& out) {
  const GatherReport report = gather(record, out);
  if (!report.error.empty()) return fail(report.error);
  std::printf("gathered %d frames into %s (%d there already)\n", report.copied, out.c_str(),
              report.alreadyThere);
  for (const std::string& file : report.refused)
    std::printf("not overwritten, a different file is there: %s\n", file.c_str());
  for (const std::string& run : report.missing) std::printf("missing: %s\n", run.c_str());
  for (const std::string& run : report.bad)
    std::printf("not finished (cut short or of another size; resubmit renders it again): %s\n",
                run.c_str());
  return report.refused.empty() && report.missing.empty() && report.bad.empty() ? 0 : 1;
}

// A new job of only the frames that have no finished file yet.
int resubmit(JobRecord record, const std::string& hexaform) {
  for (const auto& [index, task] : statesOf(record))
    if (stillToEnd(task.state))
      return fail("job " + record.job + " has tasks that have not ended yet; wait for them first");
  record.tasks = tasksFor(record.frames, frameStates(record).unfinished(), record.chunk);
  if (record.tasks.empty()) {
    std::printf("nothing is missing: every frame of job %s is there\n", record.job.c_str());
    return 0;
  }
  return submit(record, hexaform.empty() ? besideUs() : fs::path(hexaform));
}

// Prints the reason itself, so the caller only has to return a failing status.
std::optional<JobRecord> recordOf(const std::string& job) {
  std::string error;
  std::optional<JobRecord> record = loadRecord(job, error);
  if (!record) fail(error);
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"hexaform-farm: the prepared scenes of a shot as one Slurm job array"};
  // Exactly one subcommand must be given, which is why main can end in resubmit without testing
  // for it.
  app.require_subcommand(1);
  // CLI11 takes an empty string from a check as acceptance and any other text as the error.
  // Allowing digits only also keeps path separators out of the record's file name.
  auto jobId = [](CLI::Option* o) {
    return o->check([](const std::string& s) {
      return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos
                 ? ""
                 : "a job ID is a number";
    });
  };

  SubmitOptions options;
  auto* submitCommand =
      app.add_subcommand("submit", "Submit S_Camera1 to S_Camera8 as a job array");
  submitCommand->add_option("parent", options.parent, "The folder holding the prepared folders")
      ->required();
  submitCommand->add_option("--scene", options.scene, "The scene's name S")->required();
  submitCommand
      ->add_option("--chunk", options.chunk, "Frames per task (default: all of a camera's)")
      ->check(CLI::PositiveNumber);
  submitCommand->add_option("--partition", options.partition, "The Slurm partition");
  submitCommand->add_option("--renderer", options.renderer, "Passed on to hexaform: ray or null")
      ->check(CLI::IsMember({"ray", "null"}));
  submitCommand->add_option("--samples", options.samples, "Passed on to hexaform")
      ->check(CLI::Range(1, 1024));
  submitCommand->add_option("--hexaform", options.hexaform,
                            "The hexaform tasks run (default: the one beside this program)");

  // The subcommands share these variables, and options.hexaform too; since only one of them is
  // parsed, they do not disturb each other.
  std::string job, out;
  bool wait = false;
  auto* statusCommand = app.add_subcommand("status", "Show the state of each task");
  jobId(statusCommand->add_option("job", job, "The job ID")->required());
  statusCommand->add_flag("--wait", wait, "Wait until every task has ended");
  auto* gatherCommand = app.add_subcommand("gather", "Copy the rendered frames into OUT/cam00N");
  jobId(gatherCommand->add_option("job", job, "The job ID")->required());
  gatherCommand->add_option("--out", out, "The folder that receives cam001 to cam008")->required();
  auto* resubmitCommand =
      app.add_subcommand("resubmit", "Submit a new job of only the frames that are missing");
  jobId(resubmitCommand->add_option("job", job, "The job ID")->required());
  resubmitCommand->add_option("--hexaform", options.hexaform, "The hexaform tasks run");
  // On a parse error or --help this macro prints the text and returns from main.
  CLI11_PARSE(app, argc, argv);

  if (submitCommand->parsed()) return submitPrepared(options);
  // Everything from here on works on an earlier job, so its record is loaded once for all three
  // subcommands.
  std::optional<JobRecord> record = recordOf(job);
  if (!record) return 1;
  if (statusCommand->parsed()) return status(*record, wait);
  if (gatherCommand->parsed()) return gatherInto(*record, out);
  return resubmit(*record, options.hexaform);
}
