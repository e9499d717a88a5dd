/*
 * Gathers the placed plug-in windows into plain records, keeps them as a versioned JSON file and
 * later hands each record back to the command that owns the window. Reading is strict: one bad
 * entry refuses the whole list, while an absent file is an ordinary empty layout. Restoring goes
 * on past failures, since each window stands alone.
 */
#include "window_layouts.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "../app/commands.h"
#include "../app/journal.h"
#include "dialogs.h"
#include "disk/whole_file.h"

namespace hexaform::gui {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kVersion = 1;
// A layout holds a few hundred bytes a window.
constexpr size_t kMaxLayoutBytes = 1u << 20;

// Needs all six keys as integers. Each is read as 64 bits and checked before it is narrowed, so an
// x of 4294967396 is refused rather than wrapped to 100.
bool readWindow(const json& j, WindowLayout& w) {
  const char* keys[] = {"plugin", "sub", "x", "y", "w", "h"};
  int32 WindowLayout::*fields[] = {&WindowLayout::pluginid, &WindowLayout::subid, &WindowLayout::x,
                                   &WindowLayout::y,        &WindowLayout::w,     &WindowLayout::h};
  if (!j.is_object()) return false;
  for (size_t i = 0; i < 6; ++i) {
    auto it = j.find(keys[i]);
    if (it == j.end() || !it->is_number_integer()) return false;
    const auto v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    w.*fields[i] = int32_t(v);
  }
  return w.pluginid > 0;
}

}  // namespace

fs::path layoutFileOf(const fs::path& scene) {
  fs::path file = scene;
  // Only the last extension is replaced: shot.v2.hxf gives shot.v2.layout.json.
  file.replace_extension(".layout.json");
  return file;
}

std::vector<WindowLayout> openWindows(Dialogs& dialogs) {
  std::vector<WindowLayout> windows;
  for (Dialog* d : dialogs.openDialogs())
    if (d->type == DLG_TYPE_NONMODAL && d->pluginId > 0)
      windows.push_back(
          {d->pluginId, d->subId, d->placement.x, d->placement.y, d->placement.w, d->placement.h});
  return windows;
}

bool writeWindowLayout(const fs::path& file, const std::vector<WindowLayout>& windows,
                       std::string& error) {
  json list = json::array();
  for (const auto& w : windows)
    list.push_back(
        {{"plugin", w.pluginid}, {"sub", w.subid}, {"x", w.x}, {"y", w.y}, {"w", w.w}, {"h", w.h}});
  std::ofstream out(file);
  out << json{{"version", kVersion}, {"windows", list}}.dump(2) << "\n";
  if (out.good()) return true;
  error = "cannot write " + file.string();
  return false;
}

bool readWindowLayout(const fs::path& file, std::vector<WindowLayout>& windows,
                      std::string& error) {
  windows.clear();
  std::error_code ec;
  if (!fs::exists(file, ec)) return true;
  const disk::FileRead read = disk::readWholeFile(file, kMaxLayoutBytes);
  if (read.status != disk::FileRead::Read) {
    error = file.string() + ": cannot read: " + read.reason;
    return false;
  }
  // The false turns off exceptions, so bad syntax comes back as a discarded value for the next
  // check.
  const json doc = json::parse(read.text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = file.string() + ": not a window layout";
    return false;
  }
  // An absent version reads as 0 and is refused.
  if (doc.value("version", 0) != kVersion) {
    error = file.string() + ": version: not 1";
    return false;
  }
  auto list = doc.find("windows");
  if (list == doc.end() || !list->is_array()) {
    error = file.string() + ": windows: expected a list";
    return false;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    WindowLayout w{};
    if (!readWindow((*list)[i], w)) {
      error = file.string() + ": windows[" + std::to_string(i) + "]: not a window";
      // Drops the windows read so far, so a failed read gives none instead of part of the list.
      windows.clear();
      return false;
    }
    windows.push_back(w);
  }
  return true;
}

int restoreWindows(const Commands& commands, Journal& journal,
                   const std::vector<WindowLayout>& windows) {
  int restored = 0;
  // The loop works on a copy because the command gets a pointer to it; what it writes there stays
  // out of the caller's list.
  for (WindowLayout window : windows) {
    const Command* command = commands.find(window.pluginid);
    // A window whose command is no longer registered counts as not restored, but is journalled all
    // the same.
    const bool done = command && command->restoreLayout(&window);
    journal.record("layout-restore",
                   {{"plugin", window.pluginid}, {"sub", window.subid}, {"result", done}});
    restored += done;
  }
  return restored;
}

}  // namespace hexaform::gui
