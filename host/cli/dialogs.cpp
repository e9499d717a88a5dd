/*
 * Works plug-in dialogs from a script and keeps a scene's open windows in a layout file. The
 * script text is read first and handed to driveDialogs, which feeds it, or standard input, to one
 * driver for both the commands and the dialogs left open after them. Failures are told through the
 * host and answered with false.
 */
#include "dialogs.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "disk/whole_file.h"
#include "gui/window_layouts.h"
#include "hosting/dialog_driver.h"
#include "hosting/host.h"

namespace {

// A script is lines a person wrote; more than this is not one.
constexpr size_t kMaxScriptBytes = 16u << 20;

}  // namespace

bool readDialogScript(hexaform::Host& host, const std::string& script, std::string& text) {
  // No script and standard input both leave the text untouched.
  if (script.empty() || script == "-") return true;
  hexaform::disk::FileRead read = hexaform::disk::readWholeFile(script, kMaxScriptBytes);
  if (read.status == hexaform::disk::FileRead::Read) return text = std::move(read.text), true;
  host.error("cannot read the dialog script " + script + ": " + read.reason);
  return false;
}

bool driveDialogs(hexaform::Host& host, const std::string& script, const std::string& text,
                  const std::function<bool()>& commands) {
  hexaform::DialogDriver driver(host, std::cout);
  const bool terminal = script == "-";
  std::istringstream file(text);
  std::istream& in = terminal ? std::cin : file;
  const bool prompt = terminal && isatty(STDIN_FILENO);
  driver.attach(in, prompt);
  // When the commands answer false, the rest of the script is not run and the result is true, so a
  // caller that needs their failure must note it itself.
  return !commands() || driver.run(in, prompt);
}

bool restoreSceneWindows(hexaform::Host& host, const std::string& scene) {
  if (scene.empty()) return true;
  std::vector<hexaform::gui::WindowLayout> windows;
  std::string error;
  if (!hexaform::gui::readWindowLayout(hexaform::gui::layoutFileOf(scene), windows, error)) {
    host.error(error);
    return false;
  }
  hexaform::gui::restoreWindows(host.commands(), host.journal(), windows);
  return true;
}

// A scene saved without open windows keeps no layout, nor an earlier one.
bool saveSceneWindows(hexaform::Host& host, const std::string& scene) {
  const auto windows = hexaform::gui::openWindows(host.dialogs());
  const std::filesystem::path file = hexaform::gui::layoutFileOf(scene);
  std::error_code ec;
  // Passing ec keeps remove from throwing, and its result is dropped: a scene that never had a
  // layout file is no failure.
  if (windows.empty()) return std::filesystem::remove(file, ec), true;
  std::string error;
  if (hexaform::gui::writeWindowLayout(file, windows, error)) return true;
  host.error(error);
  return false;
}
