/*
 * Locates folders by the running program's path: for /opt/app/bin/tool, "plugins" gives
 * /opt/app/plugins.
 */
#include "cli/own_folders.h"

namespace hexaform::cli {

std::filesystem::path besideProgram(const char* name) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path().parent_path() / name;
}

}  // namespace hexaform::cli
