// One HXFThread on a host thread: starting, the break test, ending, waiting and restarting.
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "thread_probe.h"

namespace {

using thread_testing::callLog;

class Threads : public thread_testing::ThreadProbeTest {};

// The host cannot make a thread for the object.
HxfThread* NoThread(HxfThreadMain, HxfThreadTest, void*, HxfThreadName) { return nullptr; }

TEST_F(Threads, WithoutAHostThreadStartEndAndWaitCallNothing) {
  enter(true);
  group.Alloc = NoThread;
  Probe* t = newThread(WORK_ONCE);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(handle(t), nullptr);

  EXPECT_FALSE(start(t));
  end(t, false);
  end(t, true);
  wait(t);
  EXPECT_TRUE(callLog.of({"Start", "End", "Wait"}).empty());
  EXPECT_TRUE(events("thread-start").empty());

  // The destructor still hands the null handle to the host's free entry.
  deleteThread(t);
  auto frees = callLog.of({"Free"});
  ASSERT_EQ(frees.size(), 1u);
  EXPECT_EQ(frees[0].first, nullptr);
}

TEST_F(Threads, AnAsynchronousJobRunsUntilEndRaisesItsBreakTest) {
  enter();
  for (Bool waitForIt : {false, true}) {
    SCOPED_TRACE(waitForIt ? "End(true)" : "End(false)");
    Probe* t = newThread(WORK_UNTIL_BREAK);
    ASSERT_TRUE(start(t));
    EXPECT_TRUE(isActive(t));
    EXPECT_FALSE(checkBreak(t));

    end(t, waitForIt);
    // The stop request holds from End on, whether or not the thread has finished yet.
    EXPECT_TRUE(checkBreak(t));
    if (waitForIt) {
      EXPECT_FALSE(isActive(t)) << "End(true) returned before Main did";
    }
    wait(t);
    EXPECT_FALSE(isActive(t));
    EXPECT_EQ(runs(t), 1);
    EXPECT_EQ(fn<int32(Probe*)>("probe_thread_on_main_thread")(t), 0);
    deleteThread(t);
  }
}

TEST_F(Threads, TheJournalNamesEveryStartAndEndWithItsPriority) {
  enter();
  Probe* t = newThread(WORK_UNTIL_BREAK);
  ASSERT_TRUE(start(t, THREADMODE_ASYNCHRONOUS, 1001));
  end(t, true);
  deleteThread(t);

  auto starts = events("thread-start");
  auto ends = events("thread-end");
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(starts[0].fields["name"], "ProbeThread");
  EXPECT_EQ(starts[0].fields["priority"], 1001);
  EXPECT_EQ(starts[0].fields["mode"], THREADMODE_ASYNCHRONOUS);
  EXPECT_EQ(ends[0].fields["name"], "ProbeThread");
  EXPECT_EQ(ends[0].fields["priority"], 1001);
}

TEST_F(Threads, AThreadStartsAgainAfterEndWithWaiting) {
  enter();
  Probe* t = newThread(WORK_UNTIL_BREAK);
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(start(t, THREADMODE_ASYNCHRONOUS, 0));
    // A fresh run starts with its stop request cleared.
    EXPECT_FALSE(checkBreak(t));
    EXPECT_TRUE(isActive(t));
    end(t, true);
    EXPECT_EQ(runs(t), run);
  }
  EXPECT_EQ(events("thread-start").size(), 3u);
  deleteThread(t);
}

TEST_F(Threads, AStartWhileTheThreadStillRunsIsRefused) {
  enter();
  Probe* t = newThread(WORK_UNTIL_BREAK);
  ASSERT_TRUE(start(t));
  EXPECT_FALSE(start(t));
  end(t, true);
  EXPECT_EQ(runs(t), 1);
  deleteThread(t);
}

TEST_F(Threads, TheBreakTestReachesTheJobsOwnStopCondition) {
  enter();
  Probe* t = newThread(WORK_UNTIL_BREAK);
  // The host's dispatch answers what the object answers.
  EXPECT_FALSE(fn<Bool(Probe*)>("probe_x_thread_test")(t));
  EXPECT_STREQ(fn<const char*(Probe*)>("probe_x_thread_name")(t), "ProbeThread");

  ASSERT_TRUE(start(t));
  EXPECT_FALSE(checkBreak(t));
  EXPECT_GT(breakTests(t), 0) << "the host's break test did not ask the object";

  // The job polls its break test: once its own condition holds, it stops itself.
  setEscape(t, 1);
  wait(t);
  EXPECT_FALSE(isActive(t));
  EXPECT_EQ(runs(t), 1);
  EXPECT_TRUE(checkBreak(t));
  deleteThread(t);
}

// Waiting with checkevents keeps the main thread's event loop turning: here the job ends only
// when work queued for the main thread has run.
TEST_F(Threads, AWaitThatChecksEventsRunsTheEventLoop) {
  enter();
  Probe* t = newThread(WORK_UNTIL_BREAK);
  ASSERT_TRUE(start(t));
  const void* running = handle(t);
  bool ran = false;
  host.events().post([&] {
    ran = true;
    host.table().thread->End(static_cast<HxfThread*>(const_cast<void*>(running)), false);
  });
  wait(t, true);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(isActive(t));
  deleteThread(t);
}

TEST_F(Threads, ASynchronousStartReturnsOnceMainHas) {
  enter();
  Probe* t = newThread(WORK_ONCE);
  ASSERT_TRUE(start(t, THREADMODE_SYNCHRONOUS, 0));
  EXPECT_EQ(runs(t), 1);
  EXPECT_FALSE(isActive(t));
  EXPECT_EQ(fn<int32(Probe*)>("probe_thread_on_main_thread")(t), 0)
      << "Main ran on the caller's thread";
  EXPECT_FALSE(start(t, 7, 0)) << "an unknown mode was accepted";
  deleteThread(t);
}

TEST_F(Threads, StopAllThreadsEndsEveryRunningJob) {
  enter();
  Probe* a = newThread(WORK_UNTIL_BREAK);
  Probe* b = newThread(WORK_UNTIL_BREAK);
  ASSERT_TRUE(start(a));
  ASSERT_TRUE(start(b));
  fn<void()>("probe_stop_all_threads")();
  wait(a);
  wait(b);
  EXPECT_EQ(runs(a) + runs(b), 2);
  deleteThread(a);
  deleteThread(b);
}

// The host's thread service on its own, with host functions as the entries.
struct Worker {
  hexaform::Thread* thread = nullptr;
  std::atomic<bool> release{false};
  std::atomic<int> tests{0};
};
std::function<void()> waitForRelease(Worker& w) {
  return [&w] {
    while (!w.release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
}
std::function<void()> untilBreak(Worker& w) {
  return [&w] {
    while (!w.thread->testBreak()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
}
std::function<bool()> countTests(Worker& w) {
  return [&w] {
    ++w.tests;
    return false;
  };
}

TEST(HostThreads, AThreadFreedWhileItRunsIsKeptUntilItHasEnded) {
  hexaform::Journal journal;
  journal.keep(testing_support::kJournalEventsKept);
  hexaform::Threads threads(journal);
  Worker w;
  w.thread = threads.create({waitForRelease(w), countTests(w), {}, &w});
  ASSERT_TRUE(threads.start(w.thread, THREADMODE_ASYNCHRONOUS, 0));
  threads.release(w.thread);
  EXPECT_EQ(threads.liveThreads(), 1u) << "a running thread was destroyed";
  // The plug-in gave it back: its stop condition is no longer asked.
  EXPECT_TRUE(w.thread->testBreak());
  EXPECT_EQ(w.tests, 0);

  w.release = true;
  w.thread->wait();
  // The next request of the service collects it.
  hexaform::Thread* next = threads.create({waitForRelease(w), {}, {}, &w});
  EXPECT_EQ(threads.liveThreads(), 1u);
  threads.release(next);
  EXPECT_EQ(threads.liveThreads(), 0u);
}

TEST(HostThreads, TheServiceStopsAndJoinsItsThreadsWhenItGoesAway) {
  hexaform::Journal journal;
  journal.keep(testing_support::kJournalEventsKept);
  Worker w;
  {
    hexaform::Threads threads(journal);
    w.thread = threads.create({untilBreak(w), countTests(w), {}, &w});
    ASSERT_TRUE(threads.start(w.thread, THREADMODE_ASYNCHRONOUS, 0));
  }
  EXPECT_EQ(journal.events("thread-end").size(), 1u);
}

}  // namespace
