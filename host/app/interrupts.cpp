#include "interrupts.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <future>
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

void watch(std::promise<void> started) {
  const sigset_t set = watchedSignals();
  started.set_value();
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
  // Returns once the thread runs: a process copied by fork (the model importer) while a thread
  // is still being made may find the allocator's locks held (AddressSanitizer's are not released
  // for the copy) and wait on them for ever.
  std::promise<void> started;
  std::future<void> running = started.get_future();
  std::thread(watch, std::move(started)).detach();
  running.wait();
}

InterruptWatch::~InterruptWatch() {
  std::lock_guard lock(handlersMutex);
  onStop = nullptr;
  onEnd = nullptr;
}

int InterruptWatch::first() { return firstSignal.load(); }

}  // namespace hexaform
