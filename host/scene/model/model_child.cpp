// The library reads a model in a child process and hands back the host's own model over a
// pipe: a hostile file that makes it crash (Debian's 5.2 frees twice on some broken FBX files)
// ends the child, not the host. The child is a copy of the host made by fork, without exec, so
// that it needs no program of its own; it uses no thread pool and ends with _exit.
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "assimp_scene.h"
#include "model_stream.h"

namespace hexaform::scene {

namespace {

[[noreturn]] void readInChild(const std::filesystem::path& file, int out) {
  // Gone with the host; the library's own complaints are not the host's messages.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, STDERR_FILENO);
  const bool sent = model_detail::sendModel(out, model_detail::readModelHere(file));
  _exit(sent ? 0 : 1);
}

// How the child ended, as the end of a message; empty when it ended well.
std::string childEnd(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return "the importer was lost";
  if (WIFSIGNALED(status))
    return "the importer crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
  if (WEXITSTATUS(status) != 0)
    return "the importer failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
  return {};
}

}  // namespace

ModelRead readModel(const std::filesystem::path& file, const disk::StopCheck& stop) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0)
    return {nullptr, file.string() + ": cannot start the importer: " + std::strerror(errno)};
  const pid_t child = ::fork();
  const int forkError = errno;
  if (child == 0) {
    ::close(ends[0]);
    readInChild(file, ends[1]);
  }
  ::close(ends[1]);
  if (child < 0) {
    ::close(ends[0]);
    return {nullptr, file.string() + ": cannot start the importer: " + std::strerror(forkError)};
  }
  model_detail::ReceiveEnd received = model_detail::ReceiveEnd::Cut;
  ModelRead read = model_detail::receiveModel(ends[0], received, stop);
  ::close(ends[0]);
  if (received == model_detail::ReceiveEnd::Stopped) {
    ::kill(child, SIGKILL);
    childEnd(child);
    return {nullptr, file.string() + ": stopped"};
  }
  const std::string end = childEnd(child);
  if (!end.empty() || received != model_detail::ReceiveEnd::Whole)
    return {nullptr, file.string() + ": " + (end.empty() ? "the importer failed" : end)};
  return read;
}

}  // namespace hexaform::scene
