#include "cli/run_end.h"

#include <chrono>

#include "app/terminal.h"
#include "render/file_write.h"

namespace hexaform::cli {

std::unique_ptr<InterruptWatch> watchInterrupts(Host& host) {
  auto stop = [&host](int) {
    host.print("stopping the running jobs (again to end at once)");
    host.threads().stopAll();
  };
  auto end = [&host](int) {
    host.print("ending once the files being written are closed");
    FileWrite::closeAll();
    host.journal().close();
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
  return c.stopped ? kExitStopped : kExitDone;
}

}  // namespace hexaform::cli
