// The host's threads: each runs a plug-in's main function on a std::thread of its own, can be
// asked to stop, waited for and started again. Pools are threads made and ended together.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hxf_service_codes.h"
#include "journal.h"

namespace hexaform {

class Threads;

// What a thread runs: its main function, its own break test (none: it never asks to stop)
// and its name (none: unnamed), and the pointer its owner knows it by (a pool hands it back).
struct ThreadEntries {
  std::function<void()> main;
  std::function<bool()> test;
  std::function<std::string()> name;
  void* data = nullptr;
};

class Thread {
 public:
  Thread(Threads& owner, Journal& journal, ThreadEntries entries, bool pooled);
  ~Thread();  // joins the finished worker
  Thread(const Thread&) = delete;

  // False while a run is still going or the mode is unknown; synchronous starts return once
  // the main function has.
  bool start(int32 mode, int32 priority);
  // Raises the stop request; with `wait`, returns after the main function has (at once when
  // called from the thread itself, which cannot wait for its own end).
  void end(bool wait);
  void wait();
  bool testBreak() const;
  bool isRunning() const;
  void requestStop() { stop_ = true; }
  // The plug-in gave the thread back: its functions must not be reached any more.
  void release();

  bool pooled() const { return pooled_; }
  void* data() const { return entries_.data; }
  int32 priority() const { return priority_; }

 private:
  void run();
  bool onOwnThread() const;
  void joinFinished();

  Threads& owner_;
  Journal& journal_;
  const ThreadEntries entries_;
  const bool pooled_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> released_{false};
  mutable std::atomic<bool> brokeItself_{false};  // its own break test said stop (Escape)
  std::string name_;
  int32 priority_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable finished_;
  bool running_ = false;
  std::thread worker_;
};

class ThreadPool {
 public:
  explicit ThreadPool(std::vector<Thread*> threads) : threads_(std::move(threads)) {}
  Thread* thread(int32 index) const;
  const std::vector<Thread*>& threads() const { return threads_; }

 private:
  std::vector<Thread*> threads_;
};

// Every thread and pool of the host. Threads the plug-in frees while they still run are kept
// (asked to stop) until they have finished; none outlives the service.
class Threads {
 public:
  explicit Threads(Journal& journal) : journal_(journal) {}
  ~Threads();
  Threads(const Threads&) = delete;

  Thread* create(const ThreadEntries& entries);
  void release(Thread* thread);
  // Starts a thread unless the start is the one told to fail.
  bool start(Thread* thread, int32 mode, int32 priority);

  // A pool of one thread for each of `members`.
  ThreadPool* createPool(const std::vector<ThreadEntries>& members);
  // Asks every pool thread to stop, then waits for all of them.
  void endPool(ThreadPool* pool);
  void waitPool(ThreadPool* pool);
  // The user pointer of the first pool thread that does not run, once there is one.
  void* waitForNextFree(ThreadPool* pool);
  void releasePool(ThreadPool* pool);

  // Asks every thread to stop.
  void stopAll();
  // Asks every thread to stop and waits until no main function runs any more.
  void stopAndJoinAll();

  // Makes the thread start that is `index` starts from now fail (0: the next); -1 for none.
  void failStart(int64_t index);
  // Threads the plug-in has not freed yet, and freed ones still running.
  size_t liveThreads() const;
  // Threads whose main function runs now.
  size_t running() const;

  // Called by a thread whose main function has returned.
  void threadFinished();
  // What to do on a thread's own thread when its main function has returned after its own
  // break test said stop (Escape), before it counts as ended; set before threads start.
  void onStoppedByItself(std::function<void()> hook) { stoppedByItself_ = std::move(hook); }
  void stoppedByItself() const {
    if (stoppedByItself_) stoppedByItself_();
  }

 private:
  Thread* make(const ThreadEntries& entries, bool pooled);
  void discard(Thread* thread);
  void reapRetired();
  std::vector<Thread*> everyThread() const;

  Journal& journal_;
  std::mutex finishMutex_;
  std::condition_variable anyFinished_;
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Thread>> threads_;
  std::vector<std::unique_ptr<Thread>> retired_;
  std::vector<std::unique_ptr<ThreadPool>> pools_;
  int64_t failIn_ = -1;
  std::function<void()> stoppedByItself_;
};

}  // namespace hexaform
