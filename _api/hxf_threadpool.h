// Several HXFThread objects run on the threads of one host pool.
#ifndef HXF_THREADPOOL_H
#define HXF_THREADPOOL_H

#include "hxf_thread.h"

// The pool owns its host threads; the thread objects stay their owner's, who destroys them
// after the pool is destroyed or bound anew.
class MPThreadPool {
 public:
  MPThreadPool() : pool(nullptr), count(0) {}
  ~MPThreadPool();

  // Binds threads[0..count) to a new host pool, each object borrowing pool thread i.
  Bool Init(BaseThread* parent, int32 count, HXFThread** threads);
  Bool Init(const HXFThread& parent, int32 count, HXFThread** threads);
  // Starts every pool thread; on the first that cannot start, ends the pool and fails.
  Bool Start(THREADPRIORITY priority);
  void* WaitForNextFree();
  void Wait();
  void End();

  MPThreadPool(const MPThreadPool&) = delete;
  MPThreadPool& operator=(const MPThreadPool&) = delete;

 private:
  void BorrowPoolThreads(HXFThread** threads);

  HxfThreadPool* pool;
  int32 count;
};

#endif
