/*
 * Passes signal, semaphore and lock calls to the host's thread table. A GeSignal or Semaphore
 * pointer is the host's own handle under another type, so no C++ object is built behind it; a
 * GeLock instead carries its lock word in itself.
 */
#include "hxf_sync.h"

#include "hxf_os.h"

namespace {
HxfSignal* H(GeSignal* s) { return reinterpret_cast<HxfSignal*>(s); }
HxfSemaphore* H(Semaphore* s) { return reinterpret_cast<HxfSemaphore*>(s); }
}  // namespace

GeSignal* GeSignal::Alloc() { return reinterpret_cast<GeSignal*>(t_HXFOS->thread->SignalAlloc()); }
void GeSignal::Free(GeSignal*& signal) {
  // The address of the caller's pointer goes over, so the host can change the pointer itself.
  t_HXFOS->thread->SignalFree(reinterpret_cast<HxfSignal**>(&signal));
}
void GeSignal::Set() { t_HXFOS->thread->SignalSet(H(this)); }
void GeSignal::Clear() { t_HXFOS->thread->SignalClear(H(this)); }
Bool GeSignal::Wait(int32 timeout) { return t_HXFOS->thread->SignalWait(H(this), timeout); }

Semaphore* Semaphore::Alloc() {
  return reinterpret_cast<Semaphore*>(t_HXFOS->thread->SemaphoreAlloc());
}
void Semaphore::Free(Semaphore*& semaphore) {
  t_HXFOS->thread->SemaphoreFree(reinterpret_cast<HxfSemaphore**>(&semaphore));
}
void Semaphore::Lock() { t_HXFOS->thread->SemaphoreLock(H(this)); }
Bool Semaphore::AttemptLock() { return t_HXFOS->thread->SemaphoreAttemptLock(H(this)); }
void Semaphore::Unlock() { t_HXFOS->thread->SemaphoreUnlock(H(this)); }

void GeLock::Lock() { t_HXFOS->thread->Lock(&store); }
void GeLock::Unlock() { t_HXFOS->thread->Unlock(&store); }
