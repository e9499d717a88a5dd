/*
 * Writes the bash script that runs a job as a Slurm array, and later reads back how its tasks
 * ended. The script holds one folder, scene and frame range per task in three arrays, indexed by
 * the task's number. Each task leaves its exit status in the log folder as job_index.exit, and
 * recordedEndings relies on that name.
 */
#include "batch_script.h"

#include <fstream>
#include <sstream>

namespace hexaform::farm {

namespace {

// A word for bash, taken as it is.
std::string quoted(const std::string& text) {
  // Bash expands nothing between single quotes, so only the quote itself needs care: it is closed,
  // escaped and opened again, and it's becomes 'it'\''s'.
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string span(const Task& t) {
  // Frames 5 to 5 give "5", and 1 to 10 give "1-10".
  return t.first == t.last ? std::to_string(t.first)
                           : std::to_string(t.first) + "-" + std::to_string(t.last);
}

}  // namespace

std::string batchScript(const JobRecord& record, const std::filesystem::path& hexaform,
                        const std::filesystem::path& logs) {
  // The array's last index is the task count less one, so three tasks give 0-2. The record must
  // hold at least one task, since the unsigned subtraction would wrap at zero.
  std::ostringstream s;
  s << "#!/bin/bash\n"
    << "#SBATCH --job-name=" << quoted(record.scene) << "\n"
    << "#SBATCH --array=0-" << record.tasks.size() - 1 << "\n"
    << "#SBATCH --output=" << quoted((logs / "%A_%a.out").string()) << "\n";
  if (!record.partition.empty()) s << "#SBATCH --partition=" << quoted(record.partition) << "\n";
  s << "# Task i renders frames[i] of scenes[i] in folders[i].\n";
  s << "folders=(";
  for (const Task& t : record.tasks) s << " " << quoted(record.cameraFolder(t.camera).string());
  s << " )\nscenes=(";
  for (const Task& t : record.tasks)
    s << " " << quoted(record.scene + "_Camera" + std::to_string(t.camera) + ".hxf");
  s << " )\nframes=(";
  for (const Task& t : record.tasks) s << " " << span(t);
  s << " )\n"
    << "i=$SLURM_ARRAY_TASK_ID\n"
    << "# The task's exit status is kept beside its log: Slurm forgets ended tasks.\n"
    << "ended() { echo \"$1\" >" << quoted(logs.string())
    << "/\"${SLURM_ARRAY_JOB_ID}_$i.exit\"; exit \"$1\"; }\n"
    << "cd \"${folders[$i]}\" || ended 1\n"
    << quoted(hexaform.string()) << " \"${scenes[$i]}\" --render --frames \"${frames[$i]}\"";
  for (const std::string& option : record.renderOptions) s << " " << quoted(option);
  // $? has to follow the render command directly, as another command between them would replace
  // its status.
  s << "\nended $?\n";
  return s.str();
}

std::map<int, std::string> recordedEndings(const std::filesystem::path& logs,
                                           const std::string& job) {
  std::map<int, std::string> endings;
  std::error_code ec;
  // With ec given, a folder that cannot be read yields no entries instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(logs, ec)) {
    const std::string name = entry.path().filename().string();
    // The underscore keeps job 12 from matching the files of job 123.
    const std::string prefix = job + "_";
    if (name.rfind(prefix, 0) != 0 || entry.path().extension() != ".exit") continue;
    // The 5 is the length of ".exit": for job 12, "12_7.exit" has 9 characters, and 9 - 3 - 5
    // leaves the one character "7".
    const std::string index = name.substr(prefix.size(), name.size() - prefix.size() - 5);
    if (index.empty() || index.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path());
    // A file that is empty or cannot be opened leaves -1 here and so counts as FAILED.
    int status = -1;
    in >> status;
    endings[std::stoi(index)] = status == 0 ? "COMPLETED" : "FAILED";
  }
  return endings;
}

}  // namespace hexaform::farm
