/*
 * Runs plug-in functions on std::threads and owns the threads and pools made for them. A start
 * clears the flags of the last run and launches a worker; the worker runs the main function, marks
 * itself ended, then wakes those waiting for that thread and those waiting for a free pool member.
 * Stopping is cooperative: a flag is raised, and a main function learns of it by asking testBreak.
 * The service's lock is taken before a thread's own, and a worker calls back into the service
 * holding neither.
 */
#include "threads.h"

#include <algorithm>
#include <system_error>

namespace hexaform {

namespace {
// The host thread whose main function runs on the calling thread, if any.
thread_local const Thread* runningHere = nullptr;
}  // namespace

Thread::Thread(Threads& owner, Journal& journal, ThreadEntries entries, bool pooled)
    : owner_(owner), journal_(journal), entries_(entries), pooled_(pooled) {}

Thread::~Thread() { joinFinished(); }

// Destroying or assigning over a std::thread that is still joinable ends the process, so the
// destructor and each new start come through here first.
void Thread::joinFinished() {
  if (worker_.joinable()) worker_.join();
}

bool Thread::onOwnThread() const { return runningHere == this; }

bool Thread::start(int32 mode, int32 priority) {
  if (mode != THREADMODE_SYNCHRONOUS && mode != THREADMODE_ASYNCHRONOUS) return false;
  if (!entries_.main || released_) return false;
  {
    std::lock_guard lock(mutex_);
    if (running_) return false;
    // The previous run has returned; its worker only has to be collected.
    joinFinished();
    // A stop asked of the last run must not end this one.
    stop_ = false;
    brokeItself_ = false;
    running_ = true;
  }
  name_ = entries_.name ? entries_.name() : "";
  priority_ = priority;
  journal_.record("thread-start", {{"name", name_}, {"priority", priority}, {"mode", mode}});
  try {
    worker_ = std::thread(&Thread::run, this);
  } catch (const std::system_error& e) {
    journal_.record("thread-error", {{"name", name_}, {"message", e.what()}});
    std::lock_guard lock(mutex_);
    running_ = false;
    return false;
  }
  if (mode == THREADMODE_SYNCHRONOUS) wait();
  return true;
}

void Thread::run() {
  runningHere = this;
  entries_.main();
  runningHere = nullptr;
  // The hook runs while running_ is still true, so whoever waits for this thread returns only
  // after the hook is done.
  if (brokeItself_) owner_.stoppedByItself();
  journal_.record("thread-end", {{"name", name_}, {"priority", priority_}});
  {
    std::lock_guard lock(mutex_);
    running_ = false;
  }
  finished_.notify_all();
  owner_.threadFinished();
}

void Thread::end(bool wait) {
  stop_ = true;
  if (wait) this->wait();
}

void Thread::wait() {
  if (onOwnThread()) return;
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return !running_; });
}

bool Thread::testBreak() const {
  // A requested stop answers before the plug-in's own test is consulted, so it does not set
  // brokeItself_.
  if (stop_) return true;
  const bool broke = !released_ && entries_.test && entries_.test();
  if (broke) brokeItself_ = true;
  return broke;
}

bool Thread::isRunning() const {
  std::lock_guard lock(mutex_);
  return running_;
}

void Thread::release() {
  released_ = true;
  stop_ = true;
}

Thread* ThreadPool::thread(int32 index) const {
  if (index < 0 || size_t(index) >= threads_.size()) return nullptr;
  return threads_[size_t(index)];
}

Threads::~Threads() {
  stopAndJoinAll();
  // Destroying a thread joins its worker, which may still be telling the service it ended.
  std::lock_guard lock(mutex_);
  pools_.clear();
  threads_.clear();
}

Thread* Threads::make(const ThreadEntries& entries, bool pooled) {
  threads_.push_back(std::make_unique<Thread>(*this, journal_, entries, pooled));
  return threads_.back().get();
}

Thread* Threads::create(const ThreadEntries& entries) {
  std::lock_guard lock(mutex_);
  reapRetired();
  return make(entries, false);
}

void Threads::release(Thread* thread) {
  // Pool threads belong to their pool, which frees them.
  if (!thread || thread->pooled()) return;
  std::lock_guard lock(mutex_);
  discard(thread);
  reapRetired();
}

void Threads::discard(Thread* thread) {
  auto it = std::find_if(threads_.begin(), threads_.end(),
                         [thread](const auto& t) { return t.get() == thread; });
  if (it == threads_.end()) return;
  thread->release();
  // Destroying a running thread would join it with mutex_ held, so it moves to retired_ and the
  // erase drops an empty slot; an idle one is destroyed by the erase.
  if (thread->isRunning()) retired_.push_back(std::move(*it));
  threads_.erase(it);
}

void Threads::reapRetired() {
  std::erase_if(retired_, [](const auto& t) { return !t->isRunning(); });
}

bool Threads::start(Thread* thread, int32 mode, int32 priority) {
  if (!thread) return false;
  {
    std::lock_guard lock(mutex_);
    // Counts down once per start: with failIn_ at 2, two starts pass (2 to 1, 1 to 0), the third
    // fails and leaves -1, which disarms it.
    if (failIn_ >= 0 && failIn_-- == 0) {
      journal_.record("thread-start-failed", {{"priority", priority}});
      return false;
    }
  }
  // Called with mutex_ released: a synchronous start lasts as long as the main function, which may
  // itself create or release threads.
  return thread->start(mode, priority);
}

ThreadPool* Threads::createPool(const std::vector<ThreadEntries>& entries) {
  std::lock_guard lock(mutex_);
  std::vector<Thread*> members;
  for (const ThreadEntries& e : entries) members.push_back(make(e, true));
  pools_.push_back(std::make_unique<ThreadPool>(std::move(members)));
  journal_.record("pool-alloc", {{"count", entries.size()}});
  return pools_.back().get();
}

void Threads::endPool(ThreadPool* pool) {
  if (!pool) return;
  for (Thread* t : pool->threads()) t->requestStop();
  waitPool(pool);
}

void Threads::waitPool(ThreadPool* pool) {
  if (!pool) return;
  for (Thread* t : pool->threads()) t->wait();
}

void* Threads::waitForNextFree(ThreadPool* pool) {
  if (!pool || pool->threads().empty()) return nullptr;
  std::unique_lock lock(finishMutex_);
  Thread* free = nullptr;
  // A member never started counts as free too, and the first in pool order is taken, not the first
  // to finish.
  anyFinished_.wait(lock, [&] {
    auto& all = pool->threads();
    auto it = std::find_if(all.begin(), all.end(), [](Thread* t) { return !t->isRunning(); });
    free = it == all.end() ? nullptr : *it;
    return free != nullptr;
  });
  return free->data();
}

void Threads::releasePool(ThreadPool* pool) {
  if (!pool) return;
  std::lock_guard lock(mutex_);
  journal_.record("pool-free", {{"count", pool->threads().size()}});
  // Goes straight to discard, since release turns pool threads away and would lock mutex_ a second
  // time.
  for (Thread* t : pool->threads()) discard(t);
  std::erase_if(pools_, [pool](const auto& p) { return p.get() == pool; });
  reapRetired();
}

std::vector<Thread*> Threads::everyThread() const {
  std::lock_guard lock(mutex_);
  std::vector<Thread*> all;
  for (const auto& t : threads_) all.push_back(t.get());
  for (const auto& t : retired_) all.push_back(t.get());
  return all;
}

void Threads::stopAll() {
  for (Thread* t : everyThread()) t->requestStop();
}

void Threads::stopAndJoinAll() {
  // A thread may start another while it is being stopped: repeat until none runs.
  for (;;) {
    // Waiting on a copy leaves mutex_ free for main functions that still create threads. If 3 were
    // copied and 4 are found afterwards, the loop goes round again.
    std::vector<Thread*> all = everyThread();
    for (Thread* t : all) t->requestStop();
    for (Thread* t : all) t->wait();
    if (std::none_of(all.begin(), all.end(), [](Thread* t) { return t->isRunning(); }) &&
        everyThread().size() == all.size())
      break;
  }
  std::lock_guard lock(mutex_);
  retired_.clear();
}

void Threads::failStart(int64_t index) {
  std::lock_guard lock(mutex_);
  failIn_ = index;
}

size_t Threads::liveThreads() const {
  std::lock_guard lock(mutex_);
  return threads_.size() + retired_.size();
}

size_t Threads::running() const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& t : threads_) n += t->isRunning();
  for (const auto& t : retired_) n += t->isRunning();
  return n;
}

// A thread's running_ changes outside finishMutex_. Passing through that lock holds the
// notification back until a waiter that has just seen every member busy is asleep; otherwise the
// wake-up could be lost.
void Threads::threadFinished() {
  { std::lock_guard lock(finishMutex_); }
  anyFinished_.notify_all();
}

}  // namespace hexaform
