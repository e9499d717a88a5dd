/*
 * Runs posted work and timer ticks one at a time on the thread that calls runPending or runUntil.
 * Work and timers are added under the mutex, and the waker is then called. takeReady picks one
 * item under the mutex and its caller runs it unlocked, so work may itself post, or add and cancel
 * timers.
 */
#include "event_loop.h"

namespace hexaform {

void EventLoop::setWaker(Work waker) {
  std::lock_guard lock(mutex_);
  waker_ = std::move(waker);
}

// Copies the waker and calls it unlocked, so that it may call back into the loop.
void EventLoop::callWaker() {
  Work waker;
  {
    std::lock_guard lock(mutex_);
    waker = waker_;
  }
  if (waker) waker();
}

void EventLoop::post(Work work) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
  }
  wakeUp_.notify_all();
  callWaker();
}

int64_t EventLoop::addTimer(std::chrono::milliseconds period, Work tick) {
  // A period of 0 would be due again at once and could keep runPending from returning.
  if (period.count() < 1) period = std::chrono::milliseconds(1);
  int64_t id;
  {
    std::lock_guard lock(mutex_);
    id = nextTimer_++;
    timers_[id] = Timer{period, Clock::now() + period, std::move(tick)};
  }
  callWaker();
  return id;
}

void EventLoop::cancelTimer(int64_t id) {
  std::lock_guard lock(mutex_);
  timers_.erase(id);
}

size_t EventLoop::timers() const {
  std::lock_guard lock(mutex_);
  return timers_.size();
}

void EventLoop::wake() {
  {
    std::lock_guard lock(mutex_);
    ++wakes_;
  }
  wakeUp_.notify_all();
  callWaker();
}

std::optional<EventLoop::Clock::time_point> EventLoop::nextTimerDue() const {
  std::lock_guard lock(mutex_);
  if (timers_.empty()) return std::nullopt;
  return nextDue(Clock::time_point::max());
}

bool EventLoop::takeReady(Work& work) {
  std::lock_guard lock(mutex_);
  if (!queue_.empty()) {
    work = std::move(queue_.front());
    queue_.pop_front();
    return true;
  }
  const auto now = Clock::now();
  for (auto& [id, timer] : timers_) {
    if (timer.due > now) continue;
    // Counts from now and not from the old due time, so ticks missed during a delay are not made
    // up.
    timer.due = now + timer.period;
    // A copy: the tick may cancel its own timer.
    work = timer.tick;
    return true;
  }
  return false;
}

// The caller holds mutex_.
EventLoop::Clock::time_point EventLoop::nextDue(Clock::time_point limit) const {
  Clock::time_point next = limit;
  for (const auto& [id, timer] : timers_)
    if (timer.due < next) next = timer.due;
  return next;
}

void EventLoop::runPending() {
  Work work;
  while (takeReady(work)) work();
}

bool EventLoop::runUntil(const std::function<bool()>& done, Clock::duration timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    runPending();
    if (done()) return true;
    std::unique_lock lock(mutex_);
    // Checked after done(), so even a timeout of 0 runs the ready work and asks once.
    if (Clock::now() >= deadline) return false;
    const uint64_t wakes = wakes_;
    // Work posted since runPending returned ends the wait at once; otherwise the wait lasts at
    // most until the next timer known here or the deadline.
    wakeUp_.wait_until(lock, nextDue(deadline), [&] { return !queue_.empty() || wakes_ != wakes; });
  }
}

}  // namespace hexaform
