/*
 * Keeps a job's record as one JSON file under the state folder, and cuts wanted frames into tasks.
 * saveRecord and loadRecord go through toJson and fromJson, which must agree on keys and shapes.
 * The job ID names the file, so it has to be set before saving.
 */
#include "job_record.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "disk/whole_file.h"

namespace hexaform::farm {

namespace {

using nlohmann::json;

// A record lists every task and file of a job: far less than this for any range a farm takes.
constexpr size_t kMaxRecordBytes = 64u << 20;

fs::path recordFile(const std::string& job) { return stateFolder() / "jobs" / (job + ".json"); }

json toJson(const JobRecord& r) {
  json tasks = json::array();
  // A task is stored as three numbers: camera 3, frames 0 to 10 becomes [3,0,10].
  for (const Task& t : r.tasks) tasks.push_back({t.camera, t.first, t.last});
  json files = json::array();
  for (const fs::path& f : r.files) files.push_back(f.generic_string());
  return {{"job", r.job},
          {"scene", r.scene},
          {"parent", r.parent.string()},
          {"frames", r.frames},
          {"files", files},
          {"chunk", r.chunk},
          {"partition", r.partition},
          {"renderOptions", r.renderOptions},
          {"tasks", tasks}};
}

// at() and get() throw on an absent key or a wrong type; loadRecord turns that into its error
// text.
JobRecord fromJson(const json& j) {
  JobRecord r;
  r.job = j.at("job").get<std::string>();
  r.scene = j.at("scene").get<std::string>();
  r.parent = j.at("parent").get<std::string>();
  r.frames = j.at("frames").get<std::vector<int>>();
  for (const auto& f : j.at("files")) r.files.emplace_back(f.get<std::string>());
  r.chunk = j.at("chunk").get<int>();
  r.partition = j.at("partition").get<std::string>();
  r.renderOptions = j.at("renderOptions").get<std::vector<std::string>>();
  for (const auto& t : j.at("tasks")) r.tasks.push_back({t.at(0), t.at(1), t.at(2)});
  // files[i] is the file of frames[i]. Tables sized by files are read by frame index in tasksFor,
  // which would run past their end if files were the shorter list.
  if (r.files.size() != r.frames.size()) throw std::runtime_error("frames and files differ");
  return r;
}

}  // namespace

fs::path JobRecord::cameraFolder(int camera) const {
  return parent / (scene + "_Camera" + std::to_string(camera));
}

std::vector<Task> tasksFor(const std::vector<int>& frames,
                           const std::vector<std::vector<bool>>& wantedByCamera, int chunk) {
  std::vector<Task> tasks;
  for (size_t c = 0; c < wantedByCamera.size(); ++c) {
    const std::vector<bool>& wanted = wantedByCamera[c];
    // Neighbours are neighbours in the list, not in number: if the list is 1, 3, 5 and all are
    // wanted, one uncut task 1-5 results.
    for (size_t i = 0; i < frames.size();) {
      if (!wanted[i]) {
        ++i;
        continue;
      }
      size_t end = i;
      // end + 1 - i is the number of frames taken so far. Frames 0 to 6, all wanted, with chunk 3
      // give 0-2, 3-5 and 6-6.
      while (end + 1 < frames.size() && wanted[end + 1] && (chunk <= 0 || int(end + 1 - i) < chunk))
        ++end;
      tasks.push_back({int(c) + 1, frames[i], frames[end]});
      i = end + 1;
    }
  }
  return tasks;
}

fs::path stateFolder() {
  // A variable set to nothing is treated as unset, here and below.
  if (const char* own = std::getenv("HEXAFORM_FARM_STATE"); own && *own) return own;
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg)
    return fs::path(xdg) / "hexaform-farm";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "state" / "hexaform-farm";
}

bool saveRecord(const JobRecord& record, std::string& error) {
  const fs::path file = recordFile(record.job);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << toJson(record).dump(2) << "\n";
  // Closing writes out what is still buffered, so the test of out covers that last write too; a
  // folder that could not be made shows as a failed open.
  out.close();
  if (out) return true;
  error = "cannot write " + file.string();
  return false;
}

std::optional<JobRecord> loadRecord(const std::string& job, std::string& error) {
  const fs::path file = recordFile(job);
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    error = "no job " + job + " was submitted from here (" + file.string() + " is missing)";
    return std::nullopt;
  }
  const disk::FileRead read = disk::readWholeFile(file, kMaxRecordBytes);
  if (read.status != disk::FileRead::Read) {
    error = file.string() + ": cannot read: " + read.reason;
    return std::nullopt;
  }
  try {
    return fromJson(json::parse(read.text));
  } catch (const std::exception& e) {
    error = file.string() + ": " + e.what();
    return std::nullopt;
  }
}

}  // namespace hexaform::farm
