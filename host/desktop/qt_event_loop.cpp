#include "desktop/qt_event_loop.h"

#include <algorithm>
#include <chrono>

#include "app/event_loop.h"

namespace hexaform::desktop {

QtEventLoop::QtEventLoop(EventLoop& loop) : loop_(loop) {
  nextTimer_.setSingleShot(true);
  nextTimer_.setTimerType(Qt::PreciseTimer);
  connect(&nextTimer_, &QTimer::timeout, this, &QtEventLoop::service);
  loop_.setWaker([this] { schedule(); });
  schedule();
}

QtEventLoop::~QtEventLoop() { loop_.setWaker({}); }

// From any thread: one queued turn at a time, however many posts arrive before it runs.
void QtEventLoop::schedule() {
  if (scheduled_.exchange(true)) return;
  QMetaObject::invokeMethod(this, &QtEventLoop::service, Qt::QueuedConnection);
}

void QtEventLoop::service() {
  scheduled_ = false;
  ++turns_;
  loop_.runPending();
  armTimer();
}

void QtEventLoop::armTimer() {
  const auto due = loop_.nextTimerDue();
  if (!due) {
    nextTimer_.stop();
    return;
  }
  using namespace std::chrono;
  // Rounded up: a timer a fraction of a millisecond away is not due yet.
  const auto wait = ceil<milliseconds>(*due - EventLoop::Clock::now());
  nextTimer_.start(int(std::clamp<int64_t>(wait.count(), 0, 60'000)));
}

}  // namespace hexaform::desktop
