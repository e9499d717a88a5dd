/*
 * Walks the eight camera folders in order, loads each scene and reduces its render settings to a
 * plan of frame numbers and file paths. The first plan obtained becomes the reference that later
 * ones must equal. A missing folder, unusable render settings or a differing plan ends the search
 * with the error set and the cameras found so far, while a scene that does not load only adds a
 * warning. Frames and files are filled in only when the whole search succeeds.
 */
#include "prepared.h"

#include "render/scene_adapter.h"
#include "render/sequence.h"
#include "scene/scene_file.h"

namespace hexaform::farm {

namespace {

struct Plan {
  std::vector<int> frames;
  std::vector<fs::path> files;
  bool operator==(const Plan&) const = default;
};

// The frames and files a scene renders, or why it cannot be rendered.
std::string planOf(const scene::Document& doc, const fs::path& file, Plan& plan) {
  const scene::RenderData* rd = doc.activeRenderData();
  if (!rd) return file.string() + ": no render settings";
  const render::SequenceSettings settings = render::sequenceSettingsOf(rd->settings);
  if (settings.outputPath.empty())
    return file.string() + ": the render settings name no output file";
  // Every task runs in its camera's folder: an absolute path would have all eight write the
  // same files.
  if (settings.outputPath.is_absolute())
    return file.string() + ": the output path " + settings.outputPath.string() +
           " is absolute, so the eight cameras would write over each other's frames";
  const render::SequencePlan sequence =
      render::planSequence(settings, render::documentTimesOf(doc));
  if (!sequence.error.empty()) return file.string() + ": " + sequence.error;
  for (const auto& frame : sequence.frames) plan.frames.push_back(frame.number);
  plan.files = sequence.files();
  return {};
}

}  // namespace

PreparedScenes findPrepared(const fs::path& parent, const std::string& scene) {
  PreparedScenes prepared;
  std::optional<Plan> agreed;
  for (int c = 1; c <= kCameras; ++c) {
    const std::string name = scene + "_Camera" + std::to_string(c);
    // For parent /p and scene S, camera 3 gets the folder /p/S_Camera3 and the scene name
    // S_Camera3.hxf. The folder is absolute, so a later change of working directory does not
    // matter.
    CameraScene camera{c, fs::absolute(parent / name).lexically_normal(), name + ".hxf"};
    std::error_code ec;
    if (!fs::is_directory(camera.folder, ec)) {
      prepared.error = camera.folder.string() + " is missing: prepare the scene for network " +
                       "rendering first";
      return prepared;
    }
    // Listed before its scene is read, so a camera whose scene fails to load keeps its place.
    prepared.cameras.push_back(camera);
    scene::ReadResult read = scene::loadScene(camera.folder / camera.scene);
    if (!read.document) {
      prepared.warnings.push_back(read.error);
      continue;
    }
    Plan plan;
    if (std::string problem = planOf(*read.document, camera.folder / camera.scene, plan);
        !problem.empty()) {
      prepared.error = problem;
      return prepared;
    }
    // Unreadable scenes never get here, so the reference may come from a later camera than the
    // first.
    if (!agreed) {
      agreed = plan;
    } else if (!(plan == *agreed)) {
      prepared.error = (camera.folder / camera.scene).string() +
                       " renders other frames than the cameras before it";
      return prepared;
    }
  }
  if (!agreed) {
    prepared.error = "none of the eight scenes of " + scene + " can be read";
    return prepared;
  }
  prepared.frames = agreed->frames;
  prepared.files = agreed->files;
  return prepared;
}

}  // namespace hexaform::farm
