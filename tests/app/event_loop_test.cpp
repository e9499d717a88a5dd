// The main thread's event loop: handed-over work and timers run on the loop's thread.
#include "app/event_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;
using hexaform::EventLoop;

// The flag and the id are plain variables because they are written in the posted work and read in
// the condition, both on this thread. Only the call to post crosses threads.
TEST(EventLoopTest, WorkPostedFromAnotherThreadRunsOnTheLoopsThread) {
  EventLoop loop;
  const auto main = std::this_thread::get_id();
  std::thread::id ranOn;
  bool ran = false;
  std::thread worker([&] {
    loop.post([&] {
      ranOn = std::this_thread::get_id();
      ran = true;
    });
  });
  EXPECT_TRUE(loop.runUntil([&] { return ran; }, 5s));
  // The worker holds the loop by reference, so it is joined before the loop goes out of scope.
  worker.join();
  EXPECT_EQ(ranOn, main);
}

TEST(EventLoopTest, WorkRunsInTheOrderItWasPosted) {
  EventLoop loop;
  std::vector<int> order;
  // i is captured by value since the closures run later, in runPending, when the counter is gone.
  for (int i = 0; i < 5; ++i) loop.post([&order, i] { order.push_back(i); });
  loop.runPending();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(EventLoopTest, TimersTickUntilTheyCancelThemselves) {
  EventLoop loop;
  int ticks = 0;
  // Declared ahead of the timer because the callback needs the id that addTimer has yet to return.
  // It is assigned before runUntil lets the first tick run.
  int64_t id = 0;
  id = loop.addTimer(5ms, [&] {
    if (++ticks == 3) loop.cancelTimer(id);
  });
  EXPECT_TRUE(loop.runUntil([&] { return loop.timers() == 0; }, 5s));
  EXPECT_EQ(ticks, 3);
}

TEST(EventLoopTest, RunUntilGivesUpAtItsDeadline) {
  EventLoop loop;
  const auto start = EventLoop::Clock::now();
  // The condition is never true, so the deadline alone can end the wait. Only a lower bound is
  // checked, which a slow machine cannot break.
  EXPECT_FALSE(loop.runUntil([] { return false; }, 30ms));
  EXPECT_GE(EventLoop::Clock::now() - start, 30ms);
}

TEST(EventLoopTest, AWakeLetsTheLoopSeeAConditionSetElsewhere) {
  EventLoop loop;
  std::atomic<bool> finished = false;
  std::thread job([&] {
    std::this_thread::sleep_for(10ms);
    // Set before the wake, so that the loop finds it true when it looks again.
    finished = true;
    loop.wake();
  });
  EXPECT_TRUE(loop.runUntil([&] { return finished.load(); }, 5s));
  job.join();
}

}  // namespace
