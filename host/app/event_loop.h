// The main thread's event loop: work handed over from other threads, and timers, all run on
// the thread that owns the loop, one at a time.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace hexaform {

class EventLoop {
 public:
  using Clock = std::chrono::steady_clock;
  using Work = std::function<void()>;

  // Queues work for the main thread; callable from any thread.
  void post(Work work);
  // Calls tick every `period` on the main thread until cancelled; answers its identifier.
  int64_t addTimer(std::chrono::milliseconds period, Work tick);
  void cancelTimer(int64_t id);

  // Runs queued work and due timers until done() answers true (checked between events) or
  // the deadline passes; answers whether done() became true.
  bool runUntil(const std::function<bool()>& done, Clock::duration timeout);
  // Runs what is queued or due now, without waiting.
  void runPending();
  // Wakes a waiting runUntil so that it looks at done() again.
  void wake();

  size_t timers() const;
  // When the earliest timer is due; nothing while there is no timer.
  std::optional<Clock::time_point> nextTimerDue() const;

  // Another loop (the window system's) runs this one: `waker` is called, from any thread, each
  // time work is queued or a timer is added or woken, so that it calls runPending() soon.
  void setWaker(Work waker);

 private:
  struct Timer {
    std::chrono::milliseconds period;
    Clock::time_point due;
    Work tick;
  };
  // Takes the next piece of work ready now, if any.
  bool takeReady(Work& work);
  Clock::time_point nextDue(Clock::time_point limit) const;
  void callWaker();

  mutable std::mutex mutex_;
  std::condition_variable wakeUp_;
  std::deque<Work> queue_;
  std::map<int64_t, Timer> timers_;
  int64_t nextTimer_ = 1;
  uint64_t wakes_ = 0;
  Work waker_;
};

}  // namespace hexaform
