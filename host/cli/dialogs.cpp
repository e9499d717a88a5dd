#include "dialogs.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "gui/window_layouts.h"
#include "hosting/dialog_driver.h"
#include "hosting/host.h"

bool driveDialogs(hexaform::Host& host, const std::string& script,
                  const std::function<bool()>& commands) {
  hexaform::DialogDriver driver(host, std::cout);
  std::ifstream file;
  const bool terminal = script == "-";
  if (!terminal) file.open(script);
  if (!terminal && !file) {
    host.error("cannot read the dialog script " + script);
    return false;
  }
  std::istream& in = terminal ? std::cin : file;
  const bool prompt = terminal && isatty(STDIN_FILENO);
  driver.attach(in, prompt);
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
  if (windows.empty()) return std::filesystem::remove(file, ec), true;
  std::string error;
  if (hexaform::gui::writeWindowLayout(file, windows, error)) return true;
  host.error(error);
  return false;
}
