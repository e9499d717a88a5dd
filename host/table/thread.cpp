// Thread group: threads, pools, semaphores, signals and locks.
#include <chrono>
#include <new>

#include "../app/sync.h"
#include "../hosting/host.h"
#include "groups.h"

namespace hexaform {

namespace thread_group {

namespace {
Threads& threads() { return Host::current().threads(); }
Thread* threadOf(HxfThread* t) { return reinterpret_cast<Thread*>(t); }
HxfThread* handleOf(Thread* t) { return reinterpret_cast<HxfThread*>(t); }
ThreadPool* poolOf(HxfThreadPool* p) { return reinterpret_cast<ThreadPool*>(p); }
hexaform::Semaphore* semaphoreOf(HxfSemaphore* s) {
  return reinterpret_cast<hexaform::Semaphore*>(s);
}
Signal* signalOf(HxfSignal* s) { return reinterpret_cast<Signal*>(s); }

// The plug-in's functions for one thread, each called with the thread's user pointer.
ThreadEntries entriesOf(HxfThreadMain main, HxfThreadTest test, HxfThreadName name, void* data) {
  ThreadEntries entries;
  entries.data = data;
  if (main) entries.main = [main, data] { main(data); };
  if (test) entries.test = [test, data] { return test(data) != 0; };
  if (name)
    entries.name = [name, data] {
      const char* text = name(data);
      return std::string(text ? text : "");
    };
  return entries;
}
}  // namespace

HxfThread* Alloc(HxfThreadMain main, HxfThreadTest test, void* data, HxfThreadName name) {
  return handleOf(threads().create(entriesOf(main, test, name, data)));
}
void Free(HxfThread* thread) { threads().release(threadOf(thread)); }
Bool Start(HxfThread* thread, int32 mode, int32 priority, int32) {
  // A key pressed while no thread ran was meant for none: the thread starting now does not take
  // an Escape from before it as its stop.
  Host& host = Host::current();
  if (host.threads().running() == 0) host.input().discardPending();
  return threads().start(threadOf(thread), mode, priority);
}
void End(HxfThread* thread, Bool wait) {
  if (thread) threadOf(thread)->end(wait);
}
// On the main thread, checkevents keeps the event loop turning while the thread runs, so that
// work the thread hands to the main thread gets done; elsewhere the wait is plain.
void Wait(HxfThread* thread, Bool checkevents) {
  if (!thread) return;
  Thread* t = threadOf(thread);
  Host& host = Host::current();
  if (!checkevents || !host.isMainThread()) return t->wait();
  while (!host.events().runUntil([t] { return !t->isRunning(); }, std::chrono::milliseconds(20))) {
  }
}
Bool TestBreak(HxfThread* thread) { return thread && threadOf(thread)->testBreak(); }
Bool IsRunning(HxfThread* thread) { return thread && threadOf(thread)->isRunning(); }

HxfThreadPool* PoolAlloc(HxfThread*, int32 count, HxfThreadMain main, HxfThreadTest test,
                         void** data, HxfThreadName name) {
  if (count < 0 || (count > 0 && !data)) return nullptr;
  std::vector<ThreadEntries> members;
  for (int32 i = 0; i < count; ++i) members.push_back(entriesOf(main, test, name, data[i]));
  return reinterpret_cast<HxfThreadPool*>(threads().createPool(members));
}
void PoolFree(HxfThreadPool* pool) { threads().releasePool(poolOf(pool)); }
HxfThread* PoolThread(HxfThreadPool* pool, int32 index) {
  return pool ? handleOf(poolOf(pool)->thread(index)) : nullptr;
}
void* PoolWaitForNextFree(HxfThreadPool* pool) { return threads().waitForNextFree(poolOf(pool)); }
void PoolWait(HxfThreadPool* pool) { threads().waitPool(poolOf(pool)); }
void PoolEnd(HxfThreadPool* pool) { threads().endPool(poolOf(pool)); }

// The nothrow form turns a failed allocation into a null handle, where a plain new would throw an
// exception out through the function table.
HxfSemaphore* SemaphoreAlloc() {
  return reinterpret_cast<HxfSemaphore*>(new (std::nothrow) hexaform::Semaphore(1));
}
// Takes the address of the caller's handle and clears it, so that a second call deletes null,
// which does nothing. No thread may still hold or wait for the semaphore at this point.
void SemaphoreFree(HxfSemaphore** semaphore) {
  if (!semaphore) return;
  delete semaphoreOf(*semaphore);
  *semaphore = nullptr;
}
// Locking, trying and unlocking use the handle without a null test, so the caller must have
// checked what SemaphoreAlloc returned.
void SemaphoreLock(HxfSemaphore* semaphore) { semaphoreOf(semaphore)->lock(); }
Bool SemaphoreAttemptLock(HxfSemaphore* semaphore) { return semaphoreOf(semaphore)->attemptLock(); }
void SemaphoreUnlock(HxfSemaphore* semaphore) { semaphoreOf(semaphore)->unlock(); }

HxfSignal* SignalAlloc() { return reinterpret_cast<HxfSignal*>(new (std::nothrow) Signal()); }
// Works like SemaphoreFree: the handle is cleared after the delete, and all waiters must have left
// before.
void SignalFree(HxfSignal** signal) {
  if (!signal) return;
  delete signalOf(*signal);
  *signal = nullptr;
}
// Setting, clearing and waiting need a signal that SignalAlloc really returned, not null.
void SignalSet(HxfSignal* signal) { signalOf(signal)->set(); }
void SignalClear(HxfSignal* signal) { signalOf(signal)->clear(); }
Bool SignalWait(HxfSignal* signal, int32 timeout) { return signalOf(signal)->wait(timeout); }

// The lock is a word inside the plug-in's own storage, worked on in place. There is nothing to
// allocate or free, but the storage must outlive every use of the lock.
void Lock(HxfLockStore* lock) { lockWord(lock->word); }
void Unlock(HxfLockStore* lock) {
  // An unlock without a matching lock is noted in the journal and otherwise passes quietly, since
  // the entry has no result to report it with.
  if (!unlockWord(lock->word)) Host::current().journal().record("lock-not-held");
}

}  // namespace thread_group

template <>
const HxfThreadGroup* hostGroup<HxfThreadGroup>() {
  static const HxfThreadGroup filled = [] {
    HxfThreadGroup group{};
#define HXF_GROUP_NS thread_group
#define HXF_GROUP_LIST "hxf_table/thread.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
