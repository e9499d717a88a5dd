// Synchronisation objects of the host: signals, semaphores and embedded locks.
#ifndef HXF_SYNC_H
#define HXF_SYNC_H

#include "hxf_boundary.h"

// A signal stays set until cleared; waiting threads wake when it is set.
class GeSignal {
 public:
  static GeSignal* Alloc();
  static void Free(GeSignal*& signal);

  void Set();
  void Clear();
  // True once the signal is set; false when `timeout` milliseconds passed first. A negative
  // timeout waits for ever.
  Bool Wait(int32 timeout);

  GeSignal() = delete;
  GeSignal(const GeSignal&) = delete;
};

// A counting semaphore that starts with one unit, so that it also serves as a lock.
class Semaphore {
 public:
  static Semaphore* Alloc();
  static void Free(Semaphore*& semaphore);

  // Takes a unit, waiting for one if none is left.
  void Lock();
  // Takes a unit if one is left at once.
  Bool AttemptLock();
  void Unlock();

  Semaphore() = delete;
  Semaphore(const Semaphore&) = delete;
};

// A lock of one word inside the object it guards. A zero-filled word is unlocked.
class GeLock {
 public:
  GeLock() : store{0} {}
  void Lock();
  void Unlock();

  GeLock(const GeLock&) = delete;
  GeLock& operator=(const GeLock&) = delete;

 private:
  HxfLockStore store;
};

#endif
