// The sbatch script of a job: one array task per entry of the record's tasks, each running
// hexaform --render on its camera's scene, in its camera's folder, for its frames, and leaving
// what task_logs.h reads beside its log.
#pragma once

#include <filesystem>
#include <string>

#include "job_record.h"

namespace hexaform::farm {

// The script's text. Task output goes to logs/JOB_INDEX.out, errors to .err; hexaform is the
// program tasks run.
std::string batchScript(const JobRecord& record, const std::filesystem::path& hexaform,
                        const std::filesystem::path& logs);

}  // namespace hexaform::farm
