// A test plug-in made of the layer's thread modules, with a C face so that tests can drive
// threads, pools and synchronisation objects as the plug-in does. Entered through hxf_main it
// also runs a resident thread from start to end, as a job left running would.
#include "hxf_background.h"
#include "hxf_document.h"
#include "hxf_general.h"
#include "hxf_memory.h"
#include "hxf_os.h"
#include "hxf_string.h"
#include "hxf_sync.h"
#include "hxf_thread.h"
#include "hxf_threadpool.h"
#include "probe_work.h"

// C linkage keeps each name unmangled, so the tests' dlsym lookup finds it by its plain text, and
// default visibility exports it even in a build that hides symbols. The lookup checks no types: a
// changed signature here needs the same change in the function type the test passes to fn.
#define PROBE extern "C" __attribute__((visibility("default")))

namespace {

// Values shared between a probe thread and the test, read and written atomically.
int32 Load(const int32& v) { return __atomic_load_n(&v, __ATOMIC_SEQ_CST); }
// Sequentially consistent, so a test that loads the new value also sees what the thread wrote
// before it.
void Store(int32& v, int32 x) { __atomic_store_n(&v, x, __ATOMIC_SEQ_CST); }
void Increment(int32& v) { __atomic_add_fetch(&v, 1, __ATOMIC_SEQ_CST); }

// The counter is a plain integer, so each access has to hold the lock, the read in
// probe_shared_counter included.
struct Shared {
  GeLock lock;
  int64 counter = 0;
};
Shared shared;

// One thread whose job is fixed at construction. The test sets the job's inputs before Start,
// since Main reads them without atomics and uses the pointers without a null test; results come
// back through Load and Store while the thread may still run.
class ProbeThread : public HXFThread {
 public:
  explicit ProbeThread(int32 work) : work(work) {}
  // Ends and waits, so that Main never outlives the object. A pool's thread is gone with its
  // pool, which has ended it.
  ~ProbeThread() override {
    if (!pooled) End(true);
  }

  // Counts each call, so a test can tell whether the break test was polled, and asks for a break
  // once escape is nonzero.
  Bool TestDBreak() override {
    Increment(breakTests);
    return Load(escape);
  }
  const char* GetThreadName() override { return "ProbeThread"; }

  void Main() override {
    Store(onMainThread, GeIsMainThread());
    switch (work) {
      case WORK_UNTIL_BREAK:
        while (!CheckBreak()) GeSleep(1);
        // Must not wait: this runs on the thread itself, which would then wait for its own end.
        End(false);
        break;
      case WORK_RELAY:
        // The output is set only when the wait succeeded, so a failed wait is not passed on as a
        // signal.
        if (in->Wait(-1)) out->Set();
        break;
      case WORK_SEMAPHORE:
        semaphore->Lock();
        // Stored while the unit is held, so done stays 0 as long as Lock blocks.
        Store(done, 1);
        semaphore->Unlock();
        break;
      case WORK_COUNT_UNDER_LOCK:
        for (int32 i = 0; i < increments; ++i) {
          // Taken anew for each increment, so that several threads contend: 4 threads with 1000
          // increments each must add exactly 4000, and a lost update would show as less.
          shared.lock.Lock();
          ++shared.counter;
          shared.lock.Unlock();
        }
        break;
      case WORK_MERGE:
        // Raised before the call, so a test can poll for it and then ask for the stop. It is not
        // lowered again: 1 means begun, not still going.
        Store(merging, 1);
        Store(merged, MergeDocument(document, Filename(sceneFile),
                                    SCENEFILTER_OBJECTS | SCENEFILTER_MATERIALS, GetBaseThread()));
        break;
      default:
        break;
    }
    // Last in Main, so a test that sees the count rise knows that the job's work is over.
    Increment(runs);
  }

  const int32 work;
  bool pooled = false;
  int32 escape = 0;
  int32 breakTests = 0;
  int32 runs = 0;
  // -1 until Main has begun, which keeps "not run yet" apart from the answer false.
  int32 onMainThread = -1;
  int32 done = 0;
  int32 increments = 0;
  int32 merging = 0;
  // -1 until MergeDocument has returned, then its answer.
  int32 merged = -1;
  // This and the pointers below are borrowed: the thread frees none of them, so they must outlive
  // the run.
  BaseDocument* document = nullptr;
  const char* sceneFile = nullptr;
  GeSignal* in = nullptr;
  GeSignal* out = nullptr;
  Semaphore* semaphore = nullptr;
};

ProbeThread* resident = nullptr;

}  // namespace

Bool PluginStart() {
  resident = NewObj<ProbeThread>(WORK_UNTIL_BREAK);
  return resident && resident->Start(THREADMODE_ASYNCHRONOUS, THREADPRIORITY_BELOW);
}
Bool PluginMessage(int32, void*) { return false; }
void PluginEnd() {
  // Reported before the delete, because the destructor ends the thread and the answer would be
  // lost.
  GePrint(
      String(resident->IsActive() ? "resident thread still running" : "resident thread has ended"));
  DeleteObj(resident);
}

PROBE int32 probe_init(void* table) { return InitOS(table); }

PROBE ProbeThread* probe_thread_new(int32 work) { return NewObj<ProbeThread>(work); }
// For a thread outside a pool this blocks until Main has returned, as the destructor ends it and
// waits.
PROBE void probe_thread_delete(ProbeThread* t) { DeleteObj(t); }
PROBE BaseThread* probe_thread_handle(ProbeThread* t) { return t->GetBaseThread(); }
PROBE Bool probe_thread_start(ProbeThread* t, int32 mode, int32 priority) {
  return t->Start(mode, priority);
}
PROBE void probe_thread_end(ProbeThread* t, Bool wait) { t->End(wait); }
PROBE void probe_thread_wait(ProbeThread* t, Bool checkevents) { t->Wait(checkevents); }
PROBE Bool probe_thread_check_break(ProbeThread* t) { return t->CheckBreak(); }
PROBE Bool probe_thread_is_active(ProbeThread* t) { return t->IsActive(); }
PROBE void probe_thread_set_escape(ProbeThread* t, int32 escape) { Store(t->escape, escape); }
PROBE int32 probe_thread_break_tests(ProbeThread* t) { return Load(t->breakTests); }
PROBE int32 probe_thread_runs(ProbeThread* t) { return Load(t->runs); }
PROBE int32 probe_thread_on_main_thread(ProbeThread* t) { return Load(t->onMainThread); }
PROBE int32 probe_thread_done(ProbeThread* t) { return Load(t->done); }
PROBE void probe_thread_relay(ProbeThread* t, GeSignal* in, GeSignal* out) {
  t->in = in;
  t->out = out;
}
PROBE void probe_thread_use_semaphore(ProbeThread* t, Semaphore* s) { t->semaphore = s; }
PROBE void probe_thread_count(ProbeThread* t, int32 increments) { t->increments = increments; }
// The file stays the caller's and must outlive the run; the target is the active document.
PROBE void probe_thread_merge_into_active(ProbeThread* t, const char* file) {
  // Looked up now, on the caller's thread, so a later change of the active document does not
  // redirect the merge.
  t->document = GetActiveDocument();
  t->sceneFile = file;
}
PROBE int32 probe_thread_merging(ProbeThread* t) { return Load(t->merging); }
PROBE int32 probe_thread_merged(ProbeThread* t) { return Load(t->merged); }
// The dispatch the host reaches, called as the host calls it.
PROBE Bool probe_x_thread_test(ProbeThread* t) { return XThreadTest(t); }
PROBE const char* probe_x_thread_name(ProbeThread* t) { return XThreadName(t); }

PROBE MPThreadPool* probe_pool_new() { return NewObj<MPThreadPool>(); }
PROBE void probe_pool_delete(MPThreadPool* p) { DeleteObj(p); }
PROBE Bool probe_pool_init(MPThreadPool* p, BaseThread* parent, int32 count, HXFThread** threads) {
  // Marked before Init, and not unmarked if Init fails: from here on the destructor no longer ends
  // these threads. The cast is unchecked, so each entry must be a ProbeThread.
  for (int32 i = 0; i < count; ++i) static_cast<ProbeThread*>(threads[i])->pooled = true;
  return p->Init(parent, count, threads);
}
PROBE Bool probe_pool_start(MPThreadPool* p, int32 priority) { return p->Start(priority); }
PROBE void probe_pool_wait(MPThreadPool* p) { p->Wait(); }
PROBE void probe_pool_end(MPThreadPool* p) { p->End(); }
PROBE void* probe_pool_wait_for_next_free(MPThreadPool* p) { return p->WaitForNextFree(); }

PROBE GeSignal* probe_signal_alloc() { return GeSignal::Alloc(); }
// Hands back its own pointer as it stands after Free, so a test can see whether Free changed it.
PROBE GeSignal* probe_signal_free(GeSignal* s) {
  GeSignal::Free(s);
  return s;
}
PROBE void probe_signal_set(GeSignal* s) { s->Set(); }
PROBE void probe_signal_clear(GeSignal* s) { s->Clear(); }
PROBE Bool probe_signal_wait(GeSignal* s, int32 timeout) { return s->Wait(timeout); }

PROBE Semaphore* probe_semaphore_alloc() { return Semaphore::Alloc(); }
PROBE Semaphore* probe_semaphore_free(Semaphore* s) {
  Semaphore::Free(s);
  return s;
}
PROBE void probe_semaphore_lock(Semaphore* s) { s->Lock(); }
PROBE Bool probe_semaphore_attempt_lock(Semaphore* s) { return s->AttemptLock(); }
PROBE void probe_semaphore_unlock(Semaphore* s) { s->Unlock(); }

// Holding the lock between this call and the unlock stops the counting threads at their next
// increment.
PROBE void probe_shared_lock() { shared.lock.Lock(); }
PROBE void probe_shared_unlock() { shared.lock.Unlock(); }
PROBE int64 probe_shared_counter() {
  shared.lock.Lock();
  int64 n = shared.counter;
  shared.lock.Unlock();
  return n;
}

PROBE void probe_stop_all_threads() { StopAllThreads(); }
PROBE Bool probe_add_background(BackgroundHandler h, void* data, int32 typeclass, int32 priority) {
  return GeAddBackgroundHandler(h, data, typeclass, priority);
}
// The handler is named by its data and typeclass alone, so both must match those given when it was
// added.
PROBE Bool probe_remove_background(void* data, int32 typeclass) {
  return GeRemoveBackgroundHandler(data, typeclass);
}
PROBE void probe_stop_background(int32 typeclass, int32 flags) {
  GeStopBackgroundThreads(typeclass, flags);
}
PROBE Bool probe_background_running(int32 typeclass, Bool all) {
  return GeCheckBackgroundThreadsRunning(typeclass, all);
}
PROBE void probe_process_background(int32 typeclass) { GeProcessBackgroundThreads(typeclass); }
PROBE void probe_sleep(int32 ms) { GeSleep(ms); }
