// MPThreadPool: thread objects borrow the threads of one host pool, start together and are
// ended and freed with it.
#include <vector>

#include "thread_probe.h"

namespace {

using thread_testing::Call;
using thread_testing::callLog;

// Drives MPThreadPool through the probe's C entries and, when entered with the log, checks the
// host calls it makes. A test makes thread objects and a pool, binds them with init, starts the
// pool, then ends or deletes it. The pool goes before the thread objects, because a bound object
// no longer ends its thread in its destructor. The base class's TearDown counts live host threads
// and memory blocks, so a test that leaves out deletePool or deleteThreads fails there.
class Pools : public thread_testing::ThreadProbeTest {
 protected:
  using Pool = void;
  Pool* newPool() { return fn<Pool*()>("probe_pool_new")(); }
  void deletePool(Pool* p) { fn<void(Pool*)>("probe_pool_delete")(p); }
  // The position in the vector is the index of the pool thread an object gets: threads[i] is bound
  // to pool thread i.
  Bool init(Pool* p, std::vector<Probe*>& threads) {
    return fn<Bool(Pool*, const void*, int32, Probe**)>("probe_pool_init")(
        p, nullptr, int32(threads.size()), threads.data());
  }
  Bool startPool(Pool* p, int32 priority) {
    return fn<Bool(Pool*, int32)>("probe_pool_start")(p, priority);
  }
  void endPool(Pool* p) { fn<void(Pool*)>("probe_pool_end")(p); }

  // With the default work no thread ends by itself, so the caller must end the pool.
  std::vector<Probe*> newThreads(int n, int32 work = WORK_UNTIL_BREAK) {
    std::vector<Probe*> threads;
    for (int i = 0; i < n; ++i) threads.push_back(newThread(work));
    return threads;
  }
  void deleteThreads(const std::vector<Probe*>& threads) {
    for (Probe* t : threads) deleteThread(t);
  }

  static std::vector<std::string> entries(const std::vector<Call>& calls) {
    std::vector<std::string> names;
    for (const Call& c : calls) names.push_back(c.entry);
    return names;
  }
};

TEST_F(Pools, ObjectsGiveUpTheirOwnThreadsForThePoolsInOrder) {
  enter(true);
  std::vector<Probe*> threads = newThreads(3);
  // The handles are taken before init, which frees these threads and replaces the handles.
  std::vector<const void*> own;
  for (Probe* t : threads) own.push_back(handle(t));
  Pool* pool = newPool();
  callLog.clear();

  ASSERT_TRUE(init(pool, threads));
  auto calls = callLog.of({"PoolAlloc", "PoolFree", "Free", "PoolThread"});
  // One PoolAlloc, then for each object the Free of its own thread followed by the PoolThread that
  // replaces it: 1 + 2 * 3 = 7 calls.
  EXPECT_EQ(entries(calls), (std::vector<std::string>{"PoolAlloc", "Free", "PoolThread", "Free",
                                                      "PoolThread", "Free", "PoolThread"}));
  ASSERT_EQ(calls.size(), 7u);
  // calls[2] is the first PoolThread, whose first argument is the host's pool.
  auto* hostPool = static_cast<HxfThreadPool*>(const_cast<void*>(calls[2].first));
  for (size_t i = 0; i < threads.size(); ++i) {
    SCOPED_TRACE(i);
    // The Free calls sit at 1, 3 and 5, so 1 + 2 * i is the one made for object i.
    EXPECT_EQ(calls[1 + 2 * i].first, own[i]) << "freed another object's thread";
    // This call goes through the spied group and is logged as well; calls is a copy and does not
    // change, but the log must be cleared before the next check.
    EXPECT_EQ(handle(threads[i]), group.PoolThread(hostPool, int32(i)));
  }
  EXPECT_EQ(host.threads().liveThreads(), 3u) << "the objects' own threads were not freed";

  ASSERT_TRUE(startPool(pool, 1001));
  auto starts = events("thread-start");
  ASSERT_EQ(starts.size(), 3u);
  for (const auto& s : starts) EXPECT_EQ(s.fields["priority"], 1001);
  for (Probe* t : threads) EXPECT_TRUE(isActive(t));

  // Bound anew: the first pool goes before the second comes; borrowed threads are not freed.
  endPool(pool);
  // With the last object taken out, the second init binds two objects and so asks for two pool
  // threads.
  Probe* left = threads.back();
  threads.pop_back();
  callLog.clear();
  ASSERT_TRUE(init(pool, threads));
  // Free is in the filter to show that rebinding frees no single thread: both objects held threads
  // of the first pool.
  EXPECT_EQ(entries(callLog.of({"PoolAlloc", "PoolFree", "PoolEnd", "Free", "PoolThread"})),
            (std::vector<std::string>{"PoolFree", "PoolAlloc", "PoolThread", "PoolThread"}));
  auto* secondPool =
      static_cast<HxfThreadPool*>(const_cast<void*>(callLog.of({"PoolThread"}).front().first));
  for (size_t i = 0; i < threads.size(); ++i)
    EXPECT_EQ(handle(threads[i]), group.PoolThread(secondPool, int32(i))) << "not re-bound: " << i;

  callLog.clear();
  deletePool(pool);
  // Deletion ends the host pool before it frees it, although this second pool was never started.
  EXPECT_EQ(entries(callLog.of({"PoolEnd", "PoolFree", "Free"})),
            (std::vector<std::string>{"PoolEnd", "PoolFree"}));
  callLog.clear();
  // The object left out of the second pool still holds a thread of the first: not its own.
  threads.push_back(left);
  // The destructors run after their pool is gone, which works because probe_pool_init marked the
  // objects as pooled.
  deleteThreads(threads);
  EXPECT_TRUE(callLog.of({"Free"}).empty()) << "an object freed a thread its pool owned";
}

// failStart counts from 0 and k from 1. For k = 2, thread 0 starts and thread 1 fails: two Start
// calls, one thread-start event, and one completed run, that of thread 0.
TEST_F(Pools, AStartThatFailsOnTheKthThreadEndsThoseStartedBefore) {
  enter(true);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    // The journal belongs to the host and outlives a round, so it is emptied to count the starts
    // of this round alone.
    host.journal().clear();
    std::vector<Probe*> threads = newThreads(3);
    Pool* pool = newPool();
    ASSERT_TRUE(init(pool, threads));
    callLog.clear();

    host.threads().failStart(k - 1);
    EXPECT_FALSE(startPool(pool, 0));
    EXPECT_EQ(callLog.of({"Start"}).size(), size_t(k)) << "went on after the failing start";
    EXPECT_EQ(entries(callLog.of({"Start", "PoolEnd"})).back(), "PoolEnd");
    EXPECT_EQ(events("thread-start").size(), size_t(k - 1));
    for (int i = 0; i < 3; ++i) {
      // Nothing waits between the failed start and this check, so the start itself must have
      // waited for the threads it stopped.
      EXPECT_FALSE(isActive(threads[size_t(i)])) << "thread " << i << " still runs";
      EXPECT_EQ(runs(threads[size_t(i)]), i < k - 1 ? 1 : 0) << "thread " << i;
    }
    deletePool(pool);
    deleteThreads(threads);
    host.threads().failStart(-1);
  }
}

TEST_F(Pools, AnEmptyPoolStartsAtOnce) {
  enter(true);
  std::vector<Probe*> none;
  Pool* pool = newPool();
  ASSERT_TRUE(init(pool, none));
  callLog.clear();
  EXPECT_TRUE(startPool(pool, 0));
  EXPECT_TRUE(callLog.of({"Start", "PoolThread"}).empty());
  deletePool(pool);
}

TEST_F(Pools, APoolThatWasNeverBoundMakesNoHostCallWhenDestroyed) {
  enter(true);
  Pool* pool = newPool();
  callLog.clear();
  deletePool(pool);
  EXPECT_TRUE(callLog.of({"PoolEnd", "PoolFree"}).empty());
}

// Thread 0 runs until it is stopped and thread 1 returns at once, so threads[1] is the only right
// answer.
TEST_F(Pools, WaitingForTheNextFreeThreadAnswersAThreadThatHasFinished) {
  enter();
  std::vector<Probe*> threads{newThread(WORK_UNTIL_BREAK), newThread(WORK_ONCE)};
  Pool* pool = newPool();
  ASSERT_TRUE(init(pool, threads));
  ASSERT_TRUE(startPool(pool, 0));
  EXPECT_EQ(fn<void*(Pool*)>("probe_pool_wait_for_next_free")(pool), threads[1]);
  EXPECT_TRUE(isActive(threads[0]));
  // The end must come before the wait: thread 0 leaves its loop only on a stop request, and the
  // wait would otherwise not return.
  endPool(pool);
  fn<void(Pool*)>("probe_pool_wait")(pool);
  EXPECT_FALSE(isActive(threads[0]));
  deletePool(pool);
  deleteThreads(threads);
}

}  // namespace
