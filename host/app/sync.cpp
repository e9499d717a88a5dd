/*
 * Blocks and wakes threads in three ways: a flag that stays set, a counter of units, and a lock
 * held in a single word. The first two pair a mutex with a condition variable and test their state
 * under the mutex, so a spurious wake does no harm.
 */
#include "sync.h"

#include <atomic>
#include <chrono>

namespace hexaform {

void Signal::set() {
  {
    std::lock_guard lock(mutex_);
    set_ = true;
  }
  changed_.notify_all();
}

void Signal::clear() {
  // A waiter that has not yet looked at the flag again goes back to sleep.
  std::lock_guard lock(mutex_);
  set_ = false;
}

bool Signal::wait(int32_t timeoutMs) {
  std::unique_lock lock(mutex_);
  auto isSet = [this] { return set_; };
  if (timeoutMs < 0) {
    changed_.wait(lock, isSet);
    return true;
  }
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), isSet);
}

void Semaphore::lock() {
  std::unique_lock lock(mutex_);
  released_.wait(lock, [this] { return units_ > 0; });
  --units_;
}

bool Semaphore::attemptLock() {
  std::lock_guard lock(mutex_);
  if (units_ <= 0) return false;
  --units_;
  return true;
}

void Semaphore::unlock() {
  {
    std::lock_guard lock(mutex_);
    ++units_;
  }
  // One unit came free, so one waiter is enough to wake.
  released_.notify_one();
}

namespace {
constexpr uintptr_t kUnlocked = 0, kLocked = 1, kContended = 2;
}

void lockWord(uintptr_t& word) {
  std::atomic_ref<uintptr_t> w(word);
  uintptr_t seen = kUnlocked;
  if (w.compare_exchange_strong(seen, kLocked, std::memory_order_acquire)) return;
  // Mark the word contended so that the holder wakes us when it lets go.
  if (seen != kContended) seen = w.exchange(kContended, std::memory_order_acquire);
  while (seen != kUnlocked) {
    // Returns at once if the word is no longer 2, so an unlock just before the sleep is not
    // missed.
    w.wait(kContended, std::memory_order_relaxed);
    // Takes the lock as 2 rather than 1, because other waiters may still sleep. The cost is at
    // most one needless wake at the next unlock.
    seen = w.exchange(kContended, std::memory_order_acquire);
  }
}

bool unlockWord(uintptr_t& word) {
  std::atomic_ref<uintptr_t> w(word);
  uintptr_t was = w.exchange(kUnlocked, std::memory_order_release);
  if (was == kContended) w.notify_all();
  return was != kUnlocked;
}

}  // namespace hexaform
