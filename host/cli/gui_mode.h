// hexaform --gui: the desktop window over the host the command line set up. The window is Qt's,
// so it is a program of its own (the desktop program, beside the headless one); only one of the
// two definitions of runGui is linked into each.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "hosting/host.h"

namespace hexaform::cli {

struct GuiOptions {
  std::string sceneFile;   // opened as the active document; a new one when empty
  std::string screenshot;  // written once the scene is shown, and then the window closes
  // Sets the host up as the command line asks, before the window opens; an exit code ends the
  // program there.
  std::function<std::optional<int>()> setUp;
  // Runs once the window shows the scene (the scene's plug-in windows, the commands given);
  // false ends the program.
  std::function<bool()> whenShown;
};

// The desktop program: runs the window until the user closes it; the exit code.
// The headless program: the desktop program beside it takes this process over with the same
// arguments, environment and descriptors; returns only when it cannot, with a message.
int runGui(Host& host, int& argc, char** argv, const GuiOptions& options);

}  // namespace hexaform::cli
