// The frames a job's cameras have rendered, found in their folders and gathered into
// OUT/cam001 to OUT/cam008 under the names the local render job gives them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "job_record.h"

namespace hexaform::farm {

// For each camera (index camera - 1), which of the record's frames have no file yet.
std::vector<std::vector<bool>> missingFrames(const JobRecord& record);

// "camera 3: frames 0-10" for every run of missing frames.
std::vector<std::string> describeMissing(const JobRecord& record,
                                         const std::vector<std::vector<bool>>& missing);

struct GatherReport {
  int copied = 0;                    // files copied now
  int alreadyThere = 0;              // files OUT held already, byte for byte
  std::vector<std::string> refused;  // files of OUT that differ and were left alone
  std::vector<std::string> missing;  // frames not rendered, as describeMissing gives them
  std::string error;                 // a folder or file that could not be written
};

// Copies every rendered frame into out; never writes over a different file.
GatherReport gather(const JobRecord& record, const std::filesystem::path& out);

}  // namespace hexaform::farm
