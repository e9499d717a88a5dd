// Signals, semaphores and locks of the host, used across a probe thread and the test's own.
#include "thread_probe.h"

namespace {

// Wraps the probe's signal entries, while semaphores and the shared lock are called by name in the
// tests. In each test with a probe thread, the thread gets its objects before it starts and is
// waited for before they are freed or its results are compared.
class Sync : public thread_testing::ThreadProbeTest {
 protected:
  using Signal = void;
  using Sem = void;
  Signal* newSignal() { return fn<Signal*()>("probe_signal_alloc")(); }
  // Only the probe's copy of the pointer is emptied; the caller's s still holds the old address
  // and must not be used again.
  void freeSignal(Signal* s) {
    EXPECT_EQ(fn<Signal*(Signal*)>("probe_signal_free")(s), nullptr) << "pointer not emptied";
  }
  Bool waitSignal(Signal* s, int32 timeout) {
    return fn<Bool(Signal*, int32)>("probe_signal_wait")(s, timeout);
  }
  void setSignal(Signal* s) { fn<void(Signal*)>("probe_signal_set")(s); }
};

TEST_F(Sync, ASignalWakesTheThreadWaitingForItAndTimesOutWhileUnset) {
  enter();
  Signal* in = newSignal();
  Signal* out = newSignal();
  ASSERT_TRUE(in && out);
  Probe* t = newThread(WORK_RELAY);
  // Main reads both pointers without synchronisation, so they are set before the start.
  fn<void(Probe*, Signal*, Signal*)>("probe_thread_relay")(t, in, out);
  ASSERT_TRUE(start(t));

  EXPECT_FALSE(waitSignal(out, 20)) << "set before its input was";
  EXPECT_TRUE(isActive(t));
  setSignal(in);
  EXPECT_TRUE(waitSignal(out, -1));
  // It stays set until cleared.
  EXPECT_TRUE(waitSignal(out, 0));
  fn<void(Signal*)>("probe_signal_clear")(out);
  EXPECT_FALSE(waitSignal(out, 0));

  // The thread must be done with both signals before they are freed.
  wait(t);
  deleteThread(t);
  freeSignal(in);
  freeSignal(out);
}

TEST_F(Sync, ASemaphoreHeldByOneThreadHoldsOffAnother) {
  enter();
  Sem* s = fn<Sem*()>("probe_semaphore_alloc")();
  ASSERT_NE(s, nullptr);
  fn<void(Sem*)>("probe_semaphore_lock")(s);
  EXPECT_FALSE(fn<Bool(Sem*)>("probe_semaphore_attempt_lock")(s)) << "more than one unit";

  Probe* t = newThread(WORK_SEMAPHORE);
  fn<void(Probe*, Sem*)>("probe_thread_use_semaphore")(t, s);
  ASSERT_TRUE(start(t));
  // Gives the thread time to reach its Lock. It sets done only after that, so 0 means it is still
  // held off; a slow start cannot make the check fail wrongly.
  fn<void(int32)>("probe_sleep")(20);
  EXPECT_EQ(fn<int32(Probe*)>("probe_thread_done")(t), 0) << "took a unit that was not there";
  // Must precede the wait, or the thread would never get its unit and never end.
  fn<void(Sem*)>("probe_semaphore_unlock")(s);
  wait(t);
  EXPECT_EQ(fn<int32(Probe*)>("probe_thread_done")(t), 1);

  // The thread gave its unit back.
  EXPECT_TRUE(fn<Bool(Sem*)>("probe_semaphore_attempt_lock")(s));
  // Returns the unit taken by the attempt just above.
  fn<void(Sem*)>("probe_semaphore_unlock")(s);
  deleteThread(t);
  EXPECT_EQ(fn<Sem*(Sem*)>("probe_semaphore_free")(s), nullptr);
}

TEST_F(Sync, ALockKeepsTwoThreadsFromLosingEachOthersUpdates) {
  enter();
  const int32 increments = 20000;
  Probe* a = newThread(WORK_COUNT_UNDER_LOCK);
  Probe* b = newThread(WORK_COUNT_UNDER_LOCK);
  fn<void(Probe*, int32)>("probe_thread_count")(a, increments);
  fn<void(Probe*, int32)>("probe_thread_count")(b, increments);
  // The counter is never reset, so the test compares a difference. Reading it takes the shared
  // lock, hence before the test holds that lock itself.
  const int64 before = fn<int64(void)>("probe_shared_counter")();
  // Both start while the test holds the lock, so that they contend for it.
  fn<void()>("probe_shared_lock")();
  ASSERT_TRUE(start(a));
  ASSERT_TRUE(start(b));
  fn<void(int32)>("probe_sleep")(5);
  fn<void()>("probe_shared_unlock")();
  wait(a);
  wait(b);
  // 2 * 20000 = 40000; a lost update would leave less.
  EXPECT_EQ(fn<int64(void)>("probe_shared_counter")() - before, 2 * increments);
  deleteThread(a);
  deleteThread(b);
}

TEST_F(Sync, UnlockingALockNobodyHoldsIsReported) {
  enter();
  fn<void()>("probe_shared_unlock")();
  EXPECT_EQ(events("lock-not-held").size(), 1u);
  // The lock still works afterwards.
  fn<void()>("probe_shared_lock")();
  fn<void()>("probe_shared_unlock")();
  // Still the one event from before: a matched lock and unlock adds none.
  EXPECT_EQ(events("lock-not-held").size(), 1u);
}

}  // namespace
