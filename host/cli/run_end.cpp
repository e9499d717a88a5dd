#include "cli/run_end.h"

#include <unistd.h>

#include <chrono>
#include <string_view>

#include "app/terminal.h"
#include "disk/whole_file.h"
#include "render/file_write.h"

namespace hexaform::cli {

namespace {

// Straight to the terminal: the console and the journal may be held by a thread that waits on
// a file, and the signal path waits on neither.
void say(std::string_view line) {
  const std::string text = "hexaform: " + std::string(line) + "\n";
  [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
}

}  // namespace

std::unique_ptr<InterruptWatch> watchInterrupts(Host& host) {
  auto stop = [&host](int) {
    say("stopping the running jobs (again to end at once)");
    disk::interruptWaits();
    host.threads().stopAll();
  };
  auto end = [&host](int) {
    say("ending once the files being written are closed");
    FileWrite::closeAll();
    // No line is begun after this one; one being written is left to finish.
    host.journal().closeUnlessBusy();
    TerminalKeys::restoreTerminal();
  };
  return std::make_unique<InterruptWatch>(stop, end);
}

bool interrupted() { return InterruptWatch::first() != 0; }

void waitForJobs(Host& host) {
  // Jobs started by commands after the first signal stop as well.
  if (interrupted()) host.threads().stopAll();
  if (host.threads().running() == 0) return;
  TerminalKeys keys(host.input());
  keys.start();
  auto idle = [&] { return host.threads().running() == 0; };
  while (!host.events().runUntil(idle, std::chrono::milliseconds(100))) {
  }
}

int endRun(Host& host, bool failed) {
  for (const std::string& line : host.runReport().summary()) host.print(line);
  if (interrupted()) return 128 + InterruptWatch::first();
  const RunReport::Counts c = host.runReport().counts();
  if (failed || c.failed || c.jobMessages) return kExitFailed;
  return c.stopped || c.jobsStopped ? kExitStopped : kExitDone;
}

}  // namespace hexaform::cli
