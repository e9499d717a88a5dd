/*
 * Compares the files a record expects with what lies in the camera folders, and copies the
 * finished ones out. missingFrames looks for the files, frameStates adds a check of those present
 * against the frame size read from a scene, and gather acts on both tables. The tables are indexed
 * by camera - 1, then by position in record.files, so a position stands for the same frame in
 * both.
 */
#include "gather.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "disk/whole_file.h"
#include "render/finished_views.h"
#include "render/scene_adapter.h"
#include "scene/scene_file.h"

namespace hexaform::farm {

namespace {

// Comparing sizes first spares reading files that cannot match. A size that cannot be read counts
// as different; the two calls have separate error codes, since a success clears the one it is
// given.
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

namespace {

// The size of the frames the prepared scenes render, from the first of them that can be read
// (the eight are copies of one scene); none when none can.
std::optional<render::RenderOptions> frameSizeOf(const JobRecord& record) {
  for (int c = 1; c <= kCameras; ++c) {
    const fs::path file =
        record.cameraFolder(c) / (record.scene + "_Camera" + std::to_string(c) + ".hxf");
    scene::ReadResult read = scene::loadScene(file);
    if (read.document && read.document->activeRenderData())
      return render::sequenceSettingsOf(read.document->activeRenderData()->settings).image;
  }
  return std::nullopt;
}

// Without a size nothing counts as finished, so frameStates then marks every file present as bad
// and gather copies none.
bool isFinished(const fs::path& file, const std::optional<render::RenderOptions>& size) {
  return size && render::isFinishedView(file, size->width, size->height);
}

}  // namespace

std::vector<std::vector<bool>> FrameStates::unfinished() const {
  std::vector<std::vector<bool>> either = missing;
  for (size_t c = 0; c < either.size(); ++c)
    for (size_t i = 0; i < either[c].size(); ++i) either[c][i] = missing[c][i] || bad[c][i];
  return either;
}

std::vector<std::vector<bool>> missingFrames(const JobRecord& record) {
  std::vector<std::vector<bool>> missing(kCameras, std::vector<bool>(record.files.size()));
  for (int c = 1; c <= kCameras; ++c)
    for (size_t i = 0; i < record.files.size(); ++i) {
      // An error while looking makes is_regular_file answer false, so the frame counts as missing.
      std::error_code ec;
      missing[size_t(c - 1)][i] =
          !fs::is_regular_file(record.cameraFolder(c) / record.files[i], ec);
    }
  return missing;
}

FrameStates frameStates(const JobRecord& record) {
  FrameStates states{
      frameSizeOf(record), missingFrames(record),
      std::vector<std::vector<bool>>(kCameras, std::vector<bool>(record.files.size()))};
  // A missing frame is not marked bad as well, so no frame is reported under both headings.
  for (int c = 1; c <= kCameras; ++c)
    for (size_t i = 0; i < record.files.size(); ++i)
      states.bad[size_t(c - 1)][i] =
          !states.missing[size_t(c - 1)][i] &&
          !isFinished(record.cameraFolder(c) / record.files[i], states.size);
  return states;
}

std::vector<std::string> describeFrames(const JobRecord& record,
                                        const std::vector<std::vector<bool>>& frames) {
  std::vector<std::string> lines;
  // Chunk 0 leaves the runs uncut; a lone frame 5 reads "frames 5-5".
  for (const Task& run : tasksFor(record.frames, frames, 0))
    lines.push_back("camera " + std::to_string(run.camera) + ": frames " +
                    std::to_string(run.first) + "-" + std::to_string(run.last));
  return lines;
}

// Stops at the first folder or file that fails and keeps what was copied; a later run finds those
// files equal by sameBytes and goes on from there.
GatherReport gather(const JobRecord& record, const fs::path& out) {
  GatherReport report;
  const FrameStates states = frameStates(record);
  report.missing = describeFrames(record, states.missing);
  report.bad = describeFrames(record, states.bad);
  for (int c = 1; c <= kCameras; ++c) {
    const fs::path folder = out / viewFolder(c);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
      report.error = "cannot make " + folder.string() + ": " + ec.message();
      return report;
    }
    for (size_t i = 0; i < record.files.size(); ++i) {
      if (states.missing[size_t(c - 1)][i] || states.bad[size_t(c - 1)][i]) continue;
      const fs::path from = record.cameraFolder(c) / record.files[i];
      const fs::path to = folder / record.files[i].filename();
      // symlink_status does not follow links, so a link whose target is gone still counts as
      // there.
      const bool there = fs::exists(fs::symlink_status(to, ec));
      if (there && sameBytes(from, to)) {
        ++report.alreadyThere;
        continue;
      }
      if (there && isFinished(to, states.size)) {
        report.refused.push_back(to.string());
        continue;
      }
      std::string reason;
      // there doubles as the permission to replace: if a file appears at to after the check above,
      // copyFile fails rather than overwrite it.
      if (!disk::copyFile(from, to, there, reason)) {
        report.error = "cannot copy " + from.string() + " to " + to.string() + ": " + reason;
        return report;
      }
      ++report.copied;
    }
  }
  return report;
}

}  // namespace hexaform::farm
