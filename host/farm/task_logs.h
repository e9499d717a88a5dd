// What each array task leaves beside its log, so that the farm tool still knows how a task
// fared after Slurm has forgotten it: the node of every start, its exit status, its errors.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace hexaform::farm {

// Names of the files of task index of job in the log folder.
std::filesystem::path taskLog(const std::filesystem::path& logs, const std::string& job, int index,
                              const char* extension);

// How the tasks of job that have ended did, by index: COMPLETED for exit status 0, FAILED
// otherwise.
std::map<int, std::string> recordedEndings(const std::filesystem::path& logs,
                                           const std::string& job);

// The node each start of each task ran on, in order: a task that Slurm requeued has several.
std::map<int, std::vector<std::string>> recordedStarts(const std::filesystem::path& logs,
                                                       const std::string& job);

// The last line a task wrote to its standard error: the reason it failed, when it says one.
std::string lastError(const std::filesystem::path& logs, const std::string& job, int index);

}  // namespace hexaform::farm
