/*
 * Keeps texture folders, plug-in settings and view colours behind one mutex. Getters return by
 * value, so no reference into the guarded members leaves the lock. Asking for something that was
 * never set yields an empty value, or a built-in colour for a view, and stores nothing.
 */
#include "preferences.h"

#include <filesystem>
#include <vector>

namespace hexaform {

namespace fs = std::filesystem;

namespace {

// Colours of the views until a plug-in sets its own.
Vector3 defaultViewColor(int32_t id) {
  switch (id) {
    case VIEWCOLOR_BACKGROUND:
      return {0.36, 0.36, 0.36};
    case VIEWCOLOR_GRID_MAJOR:
      return {0.24, 0.24, 0.24};
    case VIEWCOLOR_GRID_MINOR:
      return {0.30, 0.30, 0.30};
    case VIEWCOLOR_ACTIVEOBJECT:
      return {1.0, 0.6, 0.0};
    case VIEWCOLOR_INACTIVEOBJECT:
      return {0.0, 0.0, 0.5};
    default:
      return {};
  }
}

// The error_code overload reports a missing or unreadable path as false instead of throwing, so a
// search simply moves on to the next folder.
bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

bool Preferences::setTexturePath(int32_t index, std::string path) {
  if (index < 0 || index >= TEXTUREPATH_COUNT) return false;
  std::lock_guard lock(mutex_);
  texturePaths_[size_t(index)] = std::move(path);
  return true;
}

std::string Preferences::texturePath(int32_t index) const {
  if (index < 0 || index >= TEXTUREPATH_COUNT) return {};
  std::lock_guard lock(mutex_);
  return texturePaths_[size_t(index)];
}

std::optional<std::string> Preferences::findTexture(const std::string& texture,
                                                    const std::string& document,
                                                    const std::string& first) const {
  if (texture.empty()) return std::nullopt;
  fs::path name(texture);
  // An absolute name is tested as it stands; when the file is missing, no folder is tried.
  if (name.is_absolute()) return isFile(name) ? std::optional(texture) : std::nullopt;
  // Filled in search order, and the earliest hit wins: with first "/a" and document "/d" the tries
  // are "/a/x.png", "/d/x.png", "/d/tex/x.png", then the global folders by index.
  std::vector<fs::path> folders;
  if (!first.empty()) folders.push_back(first);
  if (!document.empty()) {
    folders.push_back(document);
    folders.push_back(fs::path(document) / "tex");
  }
  {
    // Held only while the folders are copied, so the file checks below do not block other callers.
    std::lock_guard lock(mutex_);
    for (const auto& p : texturePaths_)
      if (!p.empty()) folders.push_back(p);
  }
  for (const auto& folder : folders)
    if (isFile(folder / name)) return (folder / name).string();
  return std::nullopt;
}

Container Preferences::pluginData(int32_t id) const {
  std::lock_guard lock(mutex_);
  auto it = pluginData_.find(id);
  return it == pluginData_.end() ? Container{} : it->second;
}

void Preferences::setPluginData(int32_t id, const Container& data, bool merge) {
  std::lock_guard lock(mutex_);
  // Creates an empty container for a new id, so a merge into it starts from nothing.
  Container& stored = pluginData_[id];
  if (merge) {
    stored.merge(data);
  } else {
    stored = data;
  }
}

Vector3 Preferences::viewColor(int32_t id) const {
  std::lock_guard lock(mutex_);
  auto it = viewColors_.find(id);
  return it == viewColors_.end() ? defaultViewColor(id) : it->second;
}

void Preferences::setViewColor(int32_t id, Vector3 color) {
  std::lock_guard lock(mutex_);
  viewColors_[id] = color;
}

}  // namespace hexaform
