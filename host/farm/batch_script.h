// The sbatch script of a job: one array task per entry of the record's tasks, each running
// hexaform --render on its camera's scene, in its camera's folder, for its frames.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "job_record.h"

namespace hexaform::farm {

// The script's text. Task logs go to logs/JOB_INDEX.out; hexaform is the program tasks run.
std::string batchScript(const JobRecord& record, const std::filesystem::path& hexaform,
                        const std::filesystem::path& logs);

// How the tasks of job that have ended did, by index, as the script recorded it in logs:
// COMPLETED for exit status 0, FAILED otherwise.
std::map<int, std::string> recordedEndings(const std::filesystem::path& logs,
                                           const std::string& job);

}  // namespace hexaform::farm
