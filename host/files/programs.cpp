/*
 * Starts programs through posix_spawnp and either waits for their exit status or leaves the
 * waiting to a detached thread. openWithDesktop builds on run without waiting, so its true means
 * that xdg-open started, not that it showed the path.
 */
#include "programs.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace hexaform::files {

namespace {

// A child that nobody waits for is collected in the background, so it leaves no zombie.
void collectLater(pid_t child) {
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
}

}  // namespace

bool run(const std::string& program, const std::vector<std::string>& arguments, bool wait) {
  if (program.empty()) return false;
  // The pointers borrow from program and arguments, which outlive the spawn. By convention the
  // program's own name comes first, and a null ends the list.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    return false;
  if (!wait) {
    collectLater(child);
    return true;
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool openWithDesktop(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  return run("xdg-open", {path.string()}, false);
}

}  // namespace hexaform::files
