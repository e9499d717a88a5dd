/*
 * Takes the three signals synchronously with sigwait on a detached thread, so the handlers run as
 * ordinary code and not in signal context. That thread has no link to the watch object and goes on
 * after it, which is why handlers and first signal sit in file-level variables.
 */
#include "interrupts.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace hexaform {

namespace {

std::atomic<int> firstSignal{0};
std::mutex handlersMutex;
InterruptWatch::Handler onStop, onEnd;

sigset_t watchedSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

void take(int signal) {
  int none = 0;
  // Only the exchange from 0 succeeds: SIGINT (2) followed by SIGTERM leaves 2 stored, and the
  // exit status is 130.
  const bool isFirst = firstSignal.compare_exchange_strong(none, signal);
  std::lock_guard lock(handlersMutex);
  if (isFirst && onStop) {
    // Runs with the lock held, so the destructor waits for it; a handler must not destroy the
    // watch itself.
    onStop(signal);
    return;
  }
  if (onEnd) onEnd(signal);
  _exit(128 + firstSignal.load());
}

void watch() {
  const sigset_t set = watchedSignals();
  for (;;) {
    int signal = 0;
    if (sigwait(&set, &signal) == 0) take(signal);
  }
}

}  // namespace

InterruptWatch::InterruptWatch(Handler stop, Handler end) {
  {
    std::lock_guard lock(handlersMutex);
    onStop = std::move(stop);
    onEnd = std::move(end);
  }
  const sigset_t set = watchedSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread(watch).detach();
}

InterruptWatch::~InterruptWatch() {
  std::lock_guard lock(handlersMutex);
  onStop = nullptr;
  onEnd = nullptr;
}

int InterruptWatch::first() { return firstSignal.load(); }

}  // namespace hexaform
