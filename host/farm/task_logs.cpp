/*
 * Recovers how a job's tasks fared from files in the log folder named JOB_INDEX plus an extension.
 * taskLog builds such names and filesOf takes them apart, so both must keep to one pattern. The
 * maps hold only tasks whose file was found, and a missing folder gives an empty map.
 */
#include "task_logs.h"

#include <fstream>

namespace hexaform::farm {

namespace {

// The tasks of job that left a file with extension, by index.
std::map<int, std::filesystem::path> filesOf(const std::filesystem::path& logs,
                                             const std::string& job, const std::string& extension) {
  std::map<int, std::filesystem::path> files;
  const std::string prefix = job + "_";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(logs, ec)) {
    const std::string name = entry.path().filename().string();
    // The underscore in the prefix matters: without it, job 12 would also take the files of job
    // 123.
    if (name.rfind(prefix, 0) != 0 || entry.path().extension() != extension) continue;
    // For job 12, "12_3.exit" leaves "3". A name like "12_3.old.exit" leaves "3.old" and is
    // skipped below.
    const std::string index =
        name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
    if (index.empty() || index.find_first_not_of("0123456789") != std::string::npos) continue;
    files[std::stoi(index)] = entry.path();
  }
  return files;
}

}  // namespace

std::filesystem::path taskLog(const std::filesystem::path& logs, const std::string& job, int index,
                              const char* extension) {
  return logs / (job + "_" + std::to_string(index) + extension);
}

std::map<int, std::string> recordedEndings(const std::filesystem::path& logs,
                                           const std::string& job) {
  std::map<int, std::string> endings;
  for (const auto& [index, file] : filesOf(logs, job, ".exit")) {
    std::ifstream in(file);
    // An empty file, or one that cannot be opened, leaves -1 in place, so the task counts as
    // FAILED.
    int status = -1;
    in >> status;
    endings[index] = status == 0 ? "COMPLETED" : "FAILED";
  }
  return endings;
}

std::map<int, std::vector<std::string>> recordedStarts(const std::filesystem::path& logs,
                                                       const std::string& job) {
  std::map<int, std::vector<std::string>> starts;
  for (const auto& [index, file] : filesOf(logs, job, ".starts")) {
    std::ifstream in(file);
    for (std::string node; std::getline(in, node);)
      if (!node.empty()) starts[index].push_back(node);
  }
  return starts;
}

std::string lastError(const std::filesystem::path& logs, const std::string& job, int index) {
  std::ifstream in(taskLog(logs, job, index, ".err"));
  std::string last;
  // From "10%\r20%\rno memory" only "no memory" remains. A line that is blank after this cut does
  // not replace the last one kept.
  for (std::string line; std::getline(in, line);) {
    // A status line redrawn in place keeps only what it ended with.
    if (const size_t back = line.rfind('\r'); back != std::string::npos) line.erase(0, back + 1);
    if (line.find_first_not_of(" \t") != std::string::npos) last = line;
  }
  return last;
}

}  // namespace hexaform::farm
