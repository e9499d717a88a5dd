// hexaform --gui: the desktop window over the host the command line set up.
#pragma once

#include <functional>
#include <string>

#include "hosting/host.h"

namespace hexaform::cli {

struct GuiOptions {
  std::string sceneFile;   // opened as the active document; a new one when empty
  std::string screenshot;  // written once the scene is shown, and then the window closes
  // Runs once the window shows the scene (the scene's plug-in windows, the commands given);
  // false ends the program.
  std::function<bool()> whenShown;
};

// Runs the window until the user closes it; the exit code.
int runGui(Host& host, int& argc, char** argv, const GuiOptions& options);

}  // namespace hexaform::cli
