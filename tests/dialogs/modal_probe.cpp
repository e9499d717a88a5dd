// Modal, sub- and progress dialogs of the probe plug-in, built from the layer as a plug-in's
// would be: a modal dialog whose confirm checks its two fields, a window holding a sub-dialog,
// and a progress dialog whose work the tests steer from outside.
#include "modal_probe.h"

#include "dialog_probe.h"
#include "hxf_general.h"
#include "hxf_memory.h"
#include "hxf_modaldialog.h"
#include "hxf_plugin.h"

// Plain C names with default visibility let the tests look these functions up by string in the
// built plug-in.
#define PROBE extern "C" __attribute__((visibility("default")))

namespace {

// Acquire pairs with the release in Store: a thread that sees a flag set also sees what the other
// thread wrote before setting it.
int32 Load(const int32& v) { return __atomic_load_n(&v, __ATOMIC_ACQUIRE); }
void Store(int32& v, int32 x) { __atomic_store_n(&v, x, __ATOMIC_RELEASE); }

// What the tests read and steer; written by the main thread and the worker, so always through
// the atomics above.
ProgressSteer steer = {-1, 0, 0, 0, 0, 0, 0, 0, 0};

// Only the address matters. The worker sends it through the call and compares what comes back; the
// 7 is not read.
int32 answerToken = 7;

// Hands its argument straight back, so the worker can tell whether the function's own return value
// made the trip between the threads.
void* OnMainThread(void* data) {
  Store(steer.callOnMain, GeIsMainThread() ? 1 : 0);
  return data;
}

class CountingProgress : public ProgressDialog {
 public:
  String GetWindowTitle() override { return String("Counting"); }

  void DoWork(HXFThread* thread) override {
    Store(steer.workRunning, 1);
    // Either the thread's break or the tests' finish ends the loop. A finish still at 1 from an
    // earlier run would end the next one before its first pass, which is why probe_progress_reset
    // clears it.
    while (!thread->CheckBreak() && !Load(steer.finish)) {
      const int32 milli = Load(steer.percentMilli);
      // The division must be in floating point: 250 gives 0.25, where whole numbers would give 0.
      // The value is set again on each pass until it turns negative.
      if (milli >= 0) SetPercent(milli / 1000.0);
      if (Load(steer.callWanted)) {
        // Cleared before the call, so that a request made while the worker waits is kept for the
        // next pass.
        Store(steer.callWanted, 0);
        Store(steer.inCall, 1);
        void* answer = CallFromMainThread(OnMainThread, &answerToken);
        Store(steer.inCall, 0);
        // 3 marks a pointer that is neither null nor the token. It is stored after inCall drops,
        // so a test that sees the answer to its first call no longer sees the worker waiting.
        Store(steer.callAnswer, answer == &answerToken ? 1 : answer ? 3 : 2);
      }
      GeSleep(2);
    }
    GeSleep(20);  // a cancel must wait for the end of the work
    // Dropped before workReturned rises: whoever sees this run as returned does not still see it
    // as running.
    Store(steer.workRunning, 0);
    Store(steer.workReturned, 1);
  }
};

// Confirm checks the count (1 to 100) and the share (above 0%).
class RangeDialog : public GeModalDialog {
 public:
  Bool CreateLayout() override {
    SetTitle(String("Ranges"));
    GroupBegin(0, 0, 2, 0, String(), 0);
    AddEditNumber(PROBE_COUNT, 0);
    AddEditNumber(PROBE_SHARE, 0);
    GroupEnd();
    AddDlgGroup(DLG_OK | DLG_CANCEL);
    return true;
  }
  // Both start values fail the checks made on confirm: a count of 0 is below 1, and a share of 0.0
  // is not above 0.0.
  Bool InitValues() override {
    SetLong(PROBE_COUNT, 0);
    SetPercent(PROBE_SHARE, 0.0);
    return true;
  }
  Bool Command(int32 id, const BaseContainer&) override {
    if (id != DLG_OK) return true;
    int32 count = 0;
    double share = 0.0;
    GetLong(PROBE_COUNT, count);
    GetReal(PROBE_SHARE, share);
    CheckLong(PROBE_COUNT, CHECKRANGE_INSIDE_OR_AT, count, 1, 100);
    CheckPercent(PROBE_SHARE, CHECKRANGE_ABOVE, share, 0.0, 0.0);
    return true;
  }
  // True refuses the close, so keepOpen holds the window open until it is set back.
  Bool AskClose() override { return keepOpen; }

  // Runs one range check as a fresh action would; answers whether it passed.
  Bool Passes(int32 type, double val, double min, double max, int32 format) {
    // The verdict is read from valuesok and not from what CheckReal returns, so it has to start at
    // 1.
    valuesok = 1;
    CheckReal(PROBE_COUNT, type, val, min, max, format);
    return valuesok;
  }
  Bool PassesLong(int32 type, int32 val, int32 min, int32 max) {
    valuesok = 1;
    CheckLong(PROBE_COUNT, type, val, min, max);
    return valuesok;
  }
  int32 Result() const { return result; }

  Bool keepOpen = false;
};

// The sub-dialog: a field whose first value lies outside its range.
class LimitSub : public SubDialog {
 public:
  Bool CreateLayout() override { return AddEditNumber(PROBE_LIMIT, 0) != nullptr; }
  Bool InitValues() override { return SetLong(PROBE_LIMIT, 500, 0, 100); }
};

class HolderDialog : public GeDialog {
 public:
  Bool CreateLayout() override {
    SetTitle(String("Holder"));
    AddStaticText(PROBE_HOLDER_TEXT, 0, 0, 0, String("Limit"), 0);
    AddSubDialog(PROBE_HOLDER_SUB, 0);
    // The attachment names its gadget by ID, so it comes after AddSubDialog has made that gadget;
    // its answer decides whether the layout succeeded.
    return AttachSubDialog(&sub, PROBE_HOLDER_SUB);
  }
  // Held by value, so the sub-dialog lives exactly as long as the holder it is attached to by
  // address.
  LimitSub sub;
};

// One dialog of each kind, made on first need and used again by later openings. The probe
// functions reach the same objects as the commands.
struct Shown {
  RangeDialog* range = nullptr;
  CountingProgress* progress = nullptr;
  HolderDialog* holder = nullptr;
  // -1 until the command has run, then 0 or 1 from its latest opening.
  int32 rangeOpen = -1, progressOpen = -1;
} shown;

template <class T>
T* Made(T*& slot) {
  // Taking the slot by reference lets the next call find the object. The answer is null when
  // NewObj gives none, so callers test it before use.
  if (!slot) slot = NewObj<T>();
  return slot;
}

class OpenCommand : public CommandData {
 public:
  explicit OpenCommand(int32 which) : which(which) {}
  Bool Execute(BaseDocument*) override {
    switch (which) {
      case PROBE_RANGE_COMMAND:
        // The outcome goes to rangeOpen while the command itself answers true, so a failed opening
        // shows only there.
        shown.rangeOpen = Made(shown.range) && shown.range->Open(-1, -1, 200, 100, false);
        return true;
      case PROBE_PROGRESS_COMMAND:
        // Counted before Open, so an opening that fails is counted too.
        Store(steer.opened, Load(steer.opened) + 1);
        shown.progressOpen = Made(shown.progress) && shown.progress->Open();
        return true;
      default:
        return Made(shown.holder) && shown.holder->Open(DLG_TYPE_NONMODAL, which);
    }
  }
  int32 which;
};

Bool RegisterOne(int32 id, const char* name) {
  // The ID goes into the object as well as the registration, because Execute picks its dialog by
  // the ID stored in the object.
  CommandData* command = NewObj<OpenCommand>(id);
  return command && RegisterCommandPlugin(id, String(name), 0, nullptr, String(name), command);
}

}  // namespace

Bool RegisterModalProbes() {
  return RegisterOne(PROBE_RANGE_COMMAND, "Probe Ranges") &&
         RegisterOne(PROBE_PROGRESS_COMMAND, "Probe Progress") &&
         RegisterOne(PROBE_HOLDER_COMMAND, "Probe Holder");
}

void FreeModalProbes() {
  DeleteObj(shown.range);
  DeleteObj(shown.progress);
  DeleteObj(shown.holder);
}

PROBE int32 probe_range_open_result() { return shown.rangeOpen; }
// Asking does not make the dialog: -1 says there is none yet. The calls below make it when needed.
PROBE int32 probe_range_result() { return shown.range ? shown.range->Result() : -1; }
PROBE void probe_range_keep_open(Bool keep) {
  // Works before the command has run, since the command later opens this same object. The setting
  // lasts until the next call.
  if (Made(shown.range)) shown.range->keepOpen = keep;
}
PROBE Bool probe_range_passes(int32 type, double val, double min, double max, int32 format) {
  return Made(shown.range) && shown.range->Passes(type, val, min, max, format);
}
PROBE Bool probe_range_passes_long(int32 type, int32 val, int32 min, int32 max) {
  return Made(shown.range) && shown.range->PassesLong(type, val, min, max);
}

PROBE int32 probe_progress_open_result() { return shown.progressOpen; }
PROBE void probe_progress_percent(int32 milli) { Store(steer.percentMilli, milli); }
PROBE void probe_progress_finish() { Store(steer.finish, 1); }
PROBE void probe_progress_want_call() { Store(steer.callWanted, 1); }
// Clears the requests and the recorded answers between runs. inCall and workRunning are left to
// the worker, and opened goes on counting.
PROBE void probe_progress_reset() {
  Store(steer.percentMilli, -1);
  Store(steer.finish, 0);
  Store(steer.callWanted, 0);
  Store(steer.callAnswer, 0);
  Store(steer.callOnMain, 0);
  Store(steer.workReturned, 0);
}
// Each field is loaded on its own, so the copy can mix moments: a workRunning read as 1 just
// before the work ends may stand beside a workReturned of 1.
PROBE ProgressSteer probe_progress_seen() {
  ProgressSteer s;
  s.percentMilli = Load(steer.percentMilli);
  s.finish = Load(steer.finish);
  s.callWanted = Load(steer.callWanted);
  s.inCall = Load(steer.inCall);
  s.callAnswer = Load(steer.callAnswer);
  s.callOnMain = Load(steer.callOnMain);
  s.workRunning = Load(steer.workRunning);
  s.workReturned = Load(steer.workReturned);
  s.opened = Load(steer.opened);
  return s;
}
