// What the farm tool remembers of a submitted job: the prepared scenes it renders, the frames
// every camera must end up with, and the array's tasks in index order.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "prepared.h"

namespace hexaform::farm {

// One array task: the frames first to last (of the scene's frames) through one camera.
struct Task {
  int camera = 0;
  int first = 0;
  int last = 0;
  bool operator==(const Task&) const = default;
};

struct JobRecord {
  std::string job;                         // Slurm's job ID
  std::string scene;                       // S
  fs::path parent;                         // the folder holding S_Camera1 to S_Camera8
  std::vector<int> frames;                 // every camera's frames
  std::vector<fs::path> files;             // their files, relative to a camera folder
  int chunk = 0;                           // frames per task; 0 for all of a camera's frames
  std::string partition;                   // empty for the default one
  std::vector<std::string> renderOptions;  // passed on to every hexaform --render
  std::vector<Task> tasks;

  fs::path cameraFolder(int camera) const;
};

// The frames of `frames` (the scene's, in order) that are wanted, as tasks: each camera's
// runs of neighbouring wanted frames, cut into pieces of `chunk` frames (0: uncut).
std::vector<Task> tasksFor(const std::vector<int>& frames,
                           const std::vector<std::vector<bool>>& wantedByCamera, int chunk);

// Where records, batch scripts and task logs are kept: HEXAFORM_FARM_STATE, else
// XDG_STATE_HOME/hexaform-farm, else ~/.local/state/hexaform-farm.
fs::path stateFolder();

bool saveRecord(const JobRecord& record, std::string& error);
std::optional<JobRecord> loadRecord(const std::string& job, std::string& error);

}  // namespace hexaform::farm
