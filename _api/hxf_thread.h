// Threads of the host that run the plug-in's work: the handle, the base class every job
// derives from, and the three functions through which the host reaches that class.
#ifndef HXF_THREAD_H
#define HXF_THREAD_H

#include "hxf_boundary.h"

typedef int32 THREADMODE;
typedef int32 THREADPRIORITY;

// One host thread. Only the host makes and frees them.
class BaseThread {
 public:
  BaseThread() = delete;
  BaseThread(const BaseThread&) = delete;
};

class MPThreadPool;

class HXFThread {
 public:
  // Asks the host for an idle thread; GetBaseThread() is null when it made none.
  HXFThread();
  // Frees the host thread unless a pool owns it. Neither ends nor waits: a sub-class whose
  // Main may still run ends it first.
  virtual ~HXFThread();

  // The thread's own stop condition, asked whenever the host tests the thread for a stop.
  virtual Bool TestDBreak() { return false; }
  virtual void Main() = 0;
  // A static text that names the thread to the host.
  virtual const char* GetThreadName() = 0;

  Bool Start(THREADMODE mode = THREADMODE_ASYNCHRONOUS,
             THREADPRIORITY priority = THREADPRIORITY_NORMAL);
  // Raises the stop request; with `wait`, returns once Main has returned.
  void End(Bool wait = true);
  void Wait(Bool checkevents);
  Bool CheckBreak();
  Bool IsActive();
  BaseThread* GetBaseThread() const { return handle; }

  HXFThread(const HXFThread&) = delete;
  HXFThread& operator=(const HXFThread&) = delete;

 private:
  friend class MPThreadPool;

  int32 borrowed;  // 1 once a pool's thread stands in for the object's own
  BaseThread* handle;
};

// The host's way back into an HXFThread, given as its user pointer.
void XThreadMain(void* data);
Bool XThreadTest(void* data);
const char* XThreadName(void* data);

#endif
