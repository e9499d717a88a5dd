// hexaform --gui in the headless program, which links no part of Qt: the desktop program
// installed beside it runs the window in this process's place, so a render or any other call of
// the command line never loads the window's libraries.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/gui_mode.h"
#include "cli/run_end.h"

namespace hexaform::cli {

int runGui(Host& host, int&, char** argv, const GuiOptions&) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    host.error("cannot find the desktop program: where this program lies is unknown: " +
               ec.message());
    return kExitUsage;
  }
  const std::filesystem::path desktop = self.parent_path() / HEXAFORM_DESKTOP_PROGRAM;
  execv(desktop.c_str(), argv);
  host.error("cannot start the desktop program " + desktop.string() +
             " for --gui: " + std::strerror(errno));
  return kExitUsage;
}

}  // namespace hexaform::cli
