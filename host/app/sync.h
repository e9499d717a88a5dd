// Synchronisation objects the host lends to plug-ins: signals, semaphores and one-word locks.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace hexaform {

// Stays set until cleared; waiters wake when it is set.
class Signal {
 public:
  void set();
  void clear();
  // True once set; false when `timeoutMs` passed first. A negative timeout waits for ever.
  bool wait(int32_t timeoutMs);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool set_ = false;
};

class Semaphore {
 public:
  explicit Semaphore(int64_t units) : units_(units) {}
  void lock();
  bool attemptLock();
  void unlock();

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  int64_t units_;
};

// A lock kept in one word of the plug-in's memory: 0 unlocked, 1 locked, 2 locked with
// waiters. Waiters sleep on the word itself.
void lockWord(uintptr_t& word);
// False when the word was not locked (it stays unlocked).
bool unlockWord(uintptr_t& word);

}  // namespace hexaform
