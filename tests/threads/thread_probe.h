// The thread probe entered with the host's table, optionally with a thread group that logs
// every call before it forwards it to the host.
#pragma once

#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "host_fixture.h"
#include "library.h"
#include "probe_work.h"

namespace thread_testing {

// One call of the thread group as the plug-in made it.
struct Call {
  std::string entry;
  const void* first;  // the first argument when it is a pointer
};

class CallLog {
 public:
  void add(Call c) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(c));
  }
  // The calls of the named entries, in order.
  std::vector<Call> of(std::initializer_list<std::string> entries) const {
    std::lock_guard lock(mutex_);
    std::vector<Call> found;
    for (const Call& c : calls_)
      for (const std::string& e : entries)
        if (c.entry == e) found.push_back(c);
    return found;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
};

inline CallLog callLog;
inline const HxfThreadGroup* hostThreads = nullptr;

template <auto Member>
struct Spied;
template <class R, class... A, R (*HxfThreadGroup::*Member)(A...)>
struct Spied<Member> {
  static inline const char* entry = nullptr;
  static R call(A... args) {
    callLog.add({entry, firstPointer(args...)});
    return (hostThreads->*Member)(args...);
  }
  static const void* firstPointer() { return nullptr; }
  template <class F, class... Rest>
  static const void* firstPointer(F first, Rest...) {
    if constexpr (std::is_pointer_v<F> && !std::is_function_v<std::remove_pointer_t<F>>)
      return first;
    else
      return nullptr;
  }
};

class ThreadProbeTest : public testing_support::HostTest {
 protected:
  // Loads the probe and installs the host's table in it; with `spied`, through the log.
  void enter(bool spied = false) {
    table = host.table();
    if (spied) {
      callLog.clear();
      hostThreads = table.thread;
      group = *table.thread;
#define HXF_ENTRY(result, name, params)         \
  Spied<& HxfThreadGroup::name>::entry = #name; \
  group.name = &Spied<&HxfThreadGroup::name>::call;
#include "hxf_table/thread.inc"
#undef HXF_ENTRY
      table.thread = &group;
    }
    probe = std::make_unique<testing_support::Library>(std::string(THREAD_PROBE_FOLDER) +
                                                       "/libthreadprobe.so");
    ASSERT_EQ(fn<int32(void*)>("probe_init")(&table), HOST_API_LEVEL);
  }

  // Whatever a test made is gone by its end: no host thread, no block of memory.
  void TearDown() override {
    EXPECT_EQ(host.threads().liveThreads(), 0u);
    EXPECT_EQ(host.memory().liveBlocks(), 0);
  }

  template <class F>
  F* fn(const char* name) {
    return probe->get<F>(name);
  }

  // The probe's thread object, opaque to the test.
  using Probe = void;
  Probe* newThread(int32 work) { return fn<Probe*(int32)>("probe_thread_new")(work); }
  void deleteThread(Probe* t) { fn<void(Probe*)>("probe_thread_delete")(t); }
  Bool start(Probe* t, int32 mode = THREADMODE_ASYNCHRONOUS, int32 priority = 1001) {
    return fn<Bool(Probe*, int32, int32)>("probe_thread_start")(t, mode, priority);
  }
  void end(Probe* t, Bool wait) { fn<void(Probe*, Bool)>("probe_thread_end")(t, wait); }
  void wait(Probe* t, Bool checkevents = false) {
    fn<void(Probe*, Bool)>("probe_thread_wait")(t, checkevents);
  }
  Bool checkBreak(Probe* t) { return fn<Bool(Probe*)>("probe_thread_check_break")(t); }
  Bool isActive(Probe* t) { return fn<Bool(Probe*)>("probe_thread_is_active")(t); }
  const void* handle(Probe* t) { return fn<const void*(Probe*)>("probe_thread_handle")(t); }
  int32 runs(Probe* t) { return fn<int32(Probe*)>("probe_thread_runs")(t); }
  int32 breakTests(Probe* t) { return fn<int32(Probe*)>("probe_thread_break_tests")(t); }
  void setEscape(Probe* t, int32 on) { fn<void(Probe*, int32)>("probe_thread_set_escape")(t, on); }

  HxfTable table{};
  HxfThreadGroup group{};
  std::unique_ptr<testing_support::Library> probe;
};

}  // namespace thread_testing
