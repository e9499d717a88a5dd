// The scenes the network preparation made of one scene S: the folders S_Camera1 to S_Camera8
// side by side, each with S_CameraN.hxf, and the frames and files each of them renders.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hexaform::farm {

namespace fs = std::filesystem;

constexpr int kCameras = 8;

struct CameraScene {
  int camera = 0;   // 1 to 8
  fs::path folder;  // PARENT/S_CameraN, where its task runs
  fs::path scene;   // S_CameraN.hxf
};

struct PreparedScenes {
  std::vector<CameraScene> cameras;   // all eight, in order
  std::vector<int> frames;            // the frame numbers the render settings ask for
  std::vector<fs::path> files;        // each frame's file, relative to a camera folder
  std::vector<std::string> warnings;  // scenes that cannot be read: their tasks will fail
  std::string error;                  // why nothing can be submitted
};

// Finds the prepared folders of scene in parent and reads what they render. The eight are
// copies of one scene, so the frames and files of those that can be read must agree.
PreparedScenes findPrepared(const fs::path& parent, const std::string& scene);

}  // namespace hexaform::farm
