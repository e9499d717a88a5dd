/*
 * Builds the text of a bash script from a record and returns it; writing and submitting it is left
 * to the caller. The head holds the #SBATCH lines, the middle three bash arrays with one entry per
 * task, and the tail picks the entries at the task's own index and runs the renderer on them.
 */
#include "batch_script.h"

#include <sstream>

namespace hexaform::farm {

namespace {

// A word for bash, taken as it is.
std::string quoted(const std::string& text) {
  // Bash expands nothing inside single quotes, but a quote ends them, so it is written as close,
  // escaped quote, reopen: it's becomes 'it'\''s'.
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string span(const Task& t) {
  return t.first == t.last ? std::to_string(t.first)
                           : std::to_string(t.first) + "-" + std::to_string(t.last);
}

}  // namespace

std::string batchScript(const JobRecord& record, const std::filesystem::path& hexaform,
                        const std::filesystem::path& logs) {
  std::ostringstream s;
  s << "#!/bin/bash\n"
    << "#SBATCH --job-name=" << quoted(record.scene) << "\n"
    << "#SBATCH --array=0-" << record.tasks.size() - 1 << "\n"
    << "#SBATCH --output=" << quoted((logs / "%A_%a.out").string()) << "\n"
    << "#SBATCH --error=" << quoted((logs / "%A_%a.err").string())
    << "\n"
    // Run again elsewhere when a node is lost; a task that fails by itself is not.
    << "#SBATCH --requeue\n";
  if (!record.partition.empty()) s << "#SBATCH --partition=" << quoted(record.partition) << "\n";
  s << "# Task i renders frames[i] of scenes[i] in folders[i].\n";
  // All three arrays walk record.tasks in order, so index i means the same task in each of them
  // and in the record.
  s << "folders=(";
  for (const Task& t : record.tasks) s << " " << quoted(record.cameraFolder(t.camera).string());
  s << " )\nscenes=(";
  for (const Task& t : record.tasks)
    s << " " << quoted(record.scene + "_Camera" + std::to_string(t.camera) + ".hxf");
  s << " )\nframes=(";
  for (const Task& t : record.tasks) s << " " << span(t);
  s << " )\n"
    << "i=$SLURM_ARRAY_TASK_ID\n"
    << "# Each start's node and the task's exit status are kept beside its log: Slurm forgets\n"
    << "# ended tasks.\n"
    << "kept=" << quoted(logs.string()) << "/\"${SLURM_ARRAY_JOB_ID}_$i\"\n"
    << "echo \"$SLURMD_NODENAME\" >>\"$kept.starts\"\n"
    << "ended() { echo \"$1\" >\"$kept.exit\"; exit \"$1\"; }\n"
    << "cd \"${folders[$i]}\" || ended 1\n"
    << quoted(hexaform.string()) << " \"${scenes[$i]}\" --render --frames \"${frames[$i]}\"";
  for (const std::string& option : record.renderOptions) s << " " << quoted(option);
  // $? has to be read straight after the renderer: a command in between would replace its exit
  // status.
  s << "\nended $?\n";
  return s.str();
}

}  // namespace hexaform::farm
