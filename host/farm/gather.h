// The frames a job's cameras have rendered, found in their folders and gathered into
// OUT/cam001 to OUT/cam008 under the names the local render job gives them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "job_record.h"
#include "render/renderer.h"

namespace hexaform::farm {

// For each camera (index camera - 1), which of the record's frames have no file yet: what a
// watch of the job counts, without reading the files.
std::vector<std::vector<bool>> missingFrames(const JobRecord& record);

// The same, and which frames have a file that is no finished frame (cut short, or not the size the
// scenes render), checked as a resumed render checks them.
struct FrameStates {
  std::optional<render::RenderOptions> size;  // of the frames, none when no scene can be read
  std::vector<std::vector<bool>> missing, bad;
  // Either: the frames a new job renders.
  std::vector<std::vector<bool>> unfinished() const;
};
FrameStates frameStates(const JobRecord& record);

// "camera 3: frames 0-10" for every run of frames marked in `frames`.
std::vector<std::string> describeFrames(const JobRecord& record,
                                        const std::vector<std::vector<bool>>& frames);

struct GatherReport {
  int copied = 0;                    // files copied now
  int alreadyThere = 0;              // files OUT held already, byte for byte
  std::vector<std::string> refused;  // files of OUT that differ and were left alone
  std::vector<std::string> missing;  // frames not rendered, as describeFrames gives them
  std::vector<std::string> bad;      // frames rendered but not finished, the same way
  std::string error;                 // a folder or file that could not be written
};

// Copies every finished frame into out, each through a hidden name, so that a gather killed
// half way leaves no frame cut off under its name. It never writes over a different finished
// frame; a file there that is no finished frame is replaced.
GatherReport gather(const JobRecord& record, const std::filesystem::path& out);

}  // namespace hexaform::farm
