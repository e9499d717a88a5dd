/*
 * Checks which of the record's files exist in the camera folders and copies the finished ones out.
 * missingFrames builds a table indexed by camera minus one and by frame index, which gather uses
 * both to report the gaps and to skip them. A folder or copy error ends the run with the counts so
 * far still in the report, while a differing file is listed and the copying goes on.
 */
#include "gather.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace hexaform::farm {

namespace {

// Lengths are compared first, so files of different size are told apart without being read. A
// failed size query counts as different, which makes gather refuse the file.
bool sameBytes(const fs::path& a, const fs::path& b) {
  std::error_code ec, ec2;
  if (fs::file_size(a, ec) != fs::file_size(b, ec2) || ec || ec2) return false;
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}

// "cam003", as the local render job names the camera folders.
std::string viewFolder(int camera) {
  char name[16];
  std::snprintf(name, sizeof name, "cam%03d", camera);
  return name;
}

}  // namespace

std::vector<std::vector<bool>> missingFrames(const JobRecord& record) {
  std::vector<std::vector<bool>> missing(kCameras, std::vector<bool>(record.frames.size()));
  for (int c = 1; c <= kCameras; ++c)
    for (size_t i = 0; i < record.files.size(); ++i) {
      std::error_code ec;
      // A failed lookup gives false, so frames in a folder that is gone count as missing and
      // nothing is thrown.
      missing[size_t(c - 1)][i] =
          !fs::is_regular_file(record.cameraFolder(c) / record.files[i], ec);
    }
  return missing;
}

std::vector<std::string> describeMissing(const JobRecord& record,
                                         const std::vector<std::vector<bool>>& missing) {
  std::vector<std::string> lines;
  // Chunk 0 leaves runs uncut: of frames 1 to 4 with only 3 rendered, the lines say 1-2 and 4-4.
  for (const Task& run : tasksFor(record.frames, missing, 0))
    lines.push_back("camera " + std::to_string(run.camera) + ": frames " +
                    std::to_string(run.first) + "-" + std::to_string(run.last));
  return lines;
}

GatherReport gather(const JobRecord& record, const fs::path& out) {
  GatherReport report;
  const auto missing = missingFrames(record);
  report.missing = describeMissing(record, missing);
  for (int c = 1; c <= kCameras; ++c) {
    const fs::path folder = out / viewFolder(c);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
      report.error = "cannot make " + folder.string() + ": " + ec.message();
      return report;
    }
    for (size_t i = 0; i < record.files.size(); ++i) {
      if (missing[size_t(c - 1)][i]) continue;
      const fs::path from = record.cameraFolder(c) / record.files[i];
      // Only the last part of the relative path is kept, so a subfolder in the output path does
      // not appear under OUT.
      const fs::path to = folder / record.files[i].filename();
      if (fs::exists(to, ec)) {
        if (sameBytes(from, to))
          ++report.alreadyThere;
        else
          report.refused.push_back(to.string());
        continue;
      }
      fs::copy_file(from, to, ec);
      if (ec) {
        report.error = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
        return report;
      }
      ++report.copied;
    }
  }
  return report;
}

}  // namespace hexaform::farm
