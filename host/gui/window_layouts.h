// Window layouts: which plug-in windows are open, kept in a file beside the scene, and brought
// back when the scene is opened with it by calling each window's command to restore it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hexaform {
class Commands;
class Journal;
}  // namespace hexaform

namespace hexaform::gui {

class Dialogs;

// A placed window of a saved layout: the command that opens it and where. A command's
// RestoreLayout is handed it as the plug-in's record of one (the table checks the layouts agree).
struct WindowLayout {
  int32_t pluginid = 0, subid = 0;
  int32_t x = 0, y = 0, w = 0, h = 0;
};

// The layout file of a scene: SCENE.layout.json beside SCENE.hxf.
std::filesystem::path layoutFileOf(const std::filesystem::path& scene);

// The non-modal plug-in windows open now.
std::vector<WindowLayout> openWindows(Dialogs& dialogs);

// Writes the windows as the layout file; false with `error` set when it cannot.
bool writeWindowLayout(const std::filesystem::path& file, const std::vector<WindowLayout>& windows,
                       std::string& error);
// Reads a layout file; false with `error` naming the place when it is not one. A missing
// file is an empty layout.
bool readWindowLayout(const std::filesystem::path& file, std::vector<WindowLayout>& windows,
                      std::string& error);

// Calls RestoreLayout of each window's command once, with the window's record; answers how
// many were brought back.
int restoreWindows(const Commands& commands, Journal& journal,
                   const std::vector<WindowLayout>& windows);

}  // namespace hexaform::gui
