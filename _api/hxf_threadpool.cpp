/*
 * Runs a set of HXFThread objects on the threads of one host pool. Init creates the pool and swaps
 * each object's handle for pool thread i, Start launches them, and Wait, WaitForNextFree and End
 * act on the whole pool. Init has to succeed before these are called.
 */
#include "hxf_threadpool.h"

#include "hxf_os.h"

namespace {
HxfThread* H(BaseThread* t) { return reinterpret_cast<HxfThread*>(t); }
}  // namespace

MPThreadPool::~MPThreadPool() {
  if (!pool) return;
  // Ending comes first, so that threads still at work are told to stop before the pool is freed.
  t_HXFOS->thread->PoolEnd(pool);
  t_HXFOS->thread->PoolFree(pool);
  pool = nullptr;
}

Bool MPThreadPool::Init(BaseThread* parent, int32 n, HXFThread** threads) {
  if (pool) {
    t_HXFOS->thread->PoolFree(pool);
    pool = nullptr;
    count = 0;
  }
  count = n;
  pool = t_HXFOS->thread->PoolAlloc(H(parent), count, XThreadMain, XThreadTest,
                                    reinterpret_cast<void**>(threads), XThreadName);
  // Without a pool there is nothing to lend: the objects keep their own threads.
  if (pool) BorrowPoolThreads(threads);
  return pool != nullptr;
}

Bool MPThreadPool::Init(const HXFThread& parent, int32 n, HXFThread** threads) {
  return Init(parent.GetBaseThread(), n, threads);
}

void MPThreadPool::BorrowPoolThreads(HXFThread** threads) {
  for (int32 i = 0; i < count; ++i) {
    HXFThread* t = threads[i];
    if (!t->borrowed) {
      t->borrowed = 1;
      // Reached once per object: at a later Init the handle already names an earlier pool's
      // thread, which is not the object's to free.
      t_HXFOS->thread->Free(H(t->handle));
    }
    t->handle = reinterpret_cast<BaseThread*>(t_HXFOS->thread->PoolThread(pool, i));
  }
}

Bool MPThreadPool::Start(THREADPRIORITY priority) {
  for (int32 i = 0; i < count; ++i) {
    HxfThread* t = t_HXFOS->thread->PoolThread(pool, i);
    if (!t || !t_HXFOS->thread->Start(t, THREADMODE_ASYNCHRONOUS, priority, 0)) {
      // Earlier threads may be running by now: if thread 2 of 4 fails, 0 and 1 have started and
      // are ended here.
      t_HXFOS->thread->PoolEnd(pool);
      return false;
    }
  }
  return true;
}

void* MPThreadPool::WaitForNextFree() { return t_HXFOS->thread->PoolWaitForNextFree(pool); }
void MPThreadPool::Wait() { t_HXFOS->thread->PoolWait(pool); }
void MPThreadPool::End() { t_HXFOS->thread->PoolEnd(pool); }
