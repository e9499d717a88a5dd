// How a run of the command line ends: waiting for the jobs, the signals that stop them, the
// summary of the renders and the exit code.
#pragma once

#include <memory>

#include "app/interrupts.h"
#include "hosting/host.h"

namespace hexaform::cli {

// The exit codes of hexaform.
enum ExitCode : int {
  kExitDone = 0,     // everything asked for was done
  kExitFailed = 1,   // something asked for was not done
  kExitUsage = 2,    // the command line is wrong
  kExitStopped = 3,  // renders were stopped (Escape, a dialog's stop) and nothing failed
  // 128 + N: interrupted by signal N (130 Ctrl-C, 143 SIGTERM, 129 SIGHUP)
};

// The first Ctrl-C, SIGTERM or SIGHUP asks every job to stop; a second ends the process once
// the files being written are closed.
std::unique_ptr<InterruptWatch> watchInterrupts(Host& host);

// Waits until no job thread runs; Escape at the terminal reaches the jobs as a key.
void waitForJobs(Host& host);

// True once a signal has asked the run to stop: what remains of it is not done.
bool interrupted();

// Prints the summary of the renders and answers the exit code of the run; `failed` tells
// whether a step of its own (a command, the sheet, the save) failed.
int endRun(Host& host, bool failed);

}  // namespace hexaform::cli
