/*
 * Connects HXFThread objects to host threads. The constructor registers three callbacks with the
 * object as user pointer, and through them the host reaches the virtual Main, TestDBreak and
 * GetThreadName.
 */
#include "hxf_thread.h"

#include "hxf_os.h"

namespace {
HxfThread* H(BaseThread* t) { return reinterpret_cast<HxfThread*>(t); }
HXFThread* ThreadOf(void* data) { return static_cast<HXFThread*>(data); }
}  // namespace

void XThreadMain(void* data) { ThreadOf(data)->Main(); }
Bool XThreadTest(void* data) { return ThreadOf(data)->TestDBreak(); }
const char* XThreadName(void* data) { return ThreadOf(data)->GetThreadName(); }

HXFThread::HXFThread() : borrowed(0), handle(nullptr) {
  // The object's address goes out while only its base part exists, so the callbacks can reach a
  // sub-class's overrides only once construction has finished.
  handle = reinterpret_cast<BaseThread*>(
      t_HXFOS->thread->Alloc(XThreadMain, XThreadTest, this, XThreadName));
}

HXFThread::~HXFThread() {
  // A borrowed handle is a pool's thread and is released with the pool; freeing it here too would
  // release it twice.
  if (!borrowed) t_HXFOS->thread->Free(H(handle));
}

Bool HXFThread::Start(THREADMODE mode, THREADPRIORITY priority) {
  if (!handle) return false;
  return t_HXFOS->thread->Start(H(handle), mode, priority, 0);
}

void HXFThread::End(Bool wait) {
  if (handle) t_HXFOS->thread->End(H(handle), wait);
}

void HXFThread::Wait(Bool checkevents) {
  if (handle) t_HXFOS->thread->Wait(H(handle), checkevents);
}

Bool HXFThread::CheckBreak() { return t_HXFOS->thread->TestBreak(H(handle)); }
Bool HXFThread::IsActive() { return t_HXFOS->thread->IsRunning(H(handle)); }
