// Starting other programs: always without a shell, so no path or argument is ever read as a
// command.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hexaform::files {

// Starts `program` (a path, or a name looked up in PATH) with `arguments`. With `wait`, true
// only when it ran and ended with status 0; without, true when it started.
bool run(const std::string& program, const std::vector<std::string>& arguments, bool wait);
// Opens a file or folder with the desktop's own application for it.
bool openWithDesktop(const std::filesystem::path& path);

}  // namespace hexaform::files
