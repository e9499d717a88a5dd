// A scene saved as a project: S/S.hxf in a folder of its own named after the scene, with the
// meshes and textures it uses copied in beside it and its references rewritten to those
// copies, relative to the scene, so that the folder can be copied or moved as a whole.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document.h"

namespace hexaform::scene {

// The file a texture reference names, found as the renderer finds it; nothing when missing.
using TextureLookup =
    std::function<std::optional<std::filesystem::path>(const std::string& reference)>;

// The project folder of a saved document: its own folder when that is named after the scene,
// otherwise a new folder of that name inside it.
std::filesystem::path projectFolder(const Document& doc);

struct ProjectSave {
  std::filesystem::path file;         // the scene file written
  std::vector<std::string> notFound;  // references whose files are missing, left pointing there
  std::string error;                  // why nothing was saved
};

// Saves doc (which has a file name) as a project. Meshes are copied beside the scene, textures
// into its "tex" folder; a name taken by a different file gets a number. On failure nothing
// of it is left: the copies made are removed and doc is as it was. On success doc lies in the
// project folder with its references rewritten.
bool saveProject(Document& doc, const TextureLookup& findTexture, ProjectSave& result);

}  // namespace hexaform::scene
