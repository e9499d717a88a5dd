// The modal dialog's routing and range checks, the sub-dialog's share in its parent's close
// checks, and the progress dialog with its worker and its hand-over to the main thread.
#include "hxf_modaldialog.h"

#include "hxf_assert.h"
#include "hxf_general.h"
#include "hxf_interface.h"
#include "hxf_os.h"

namespace {

const HxfDialogGroup* Dlg() { return t_HXFOS->dialog; }

// Where the progress dialog reports a misused hand-over.
const char* const kSource = "hxf_gui";
// Each value marks one misuse case of the hand-over, so a report tells which branch raised it.
enum { LINE_SECOND_CALL = 2154, LINE_CALL_RACE = 2183, LINE_CALL_GONE = 2209 };

enum { MOUSE_SHAPE_NORMAL = 2, MOUSE_SHAPE_BUSY = 3, HAND_OVER_POLL_MS = 10, TIMER_MS = 200 };

// NaN fails every comparison, so it fails kinds 0 to 7 and passes 8.
Bool Passes(CHECKVALUERANGE type, double v, double min, double max) {
  // The one-sided kinds and the not-equal kind compare with min alone and ignore max:
  // CHECKRANGE_BELOW with min 5 and max 10 rejects 7. An unknown kind fails, so it is reported to
  // the user instead of passing unnoticed.
  switch (type) {
    case CHECKRANGE_ABOVE:
      return v > min;
    case CHECKRANGE_ABOVE_OR_AT:
      return v >= min;
    case CHECKRANGE_BELOW:
      return v < min;
    case CHECKRANGE_BELOW_OR_AT:
      return v <= min;
    case CHECKRANGE_INSIDE:
      return min < v && v < max;
    case CHECKRANGE_INSIDE_OR_AT:
      return min <= v && v <= max;
    case CHECKRANGE_INSIDE_OR_AT_MIN:
      return min <= v && v < max;
    case CHECKRANGE_INSIDE_OR_AT_MAX:
      return min < v && v <= max;
    case CHECKRANGE_NOT_EQUAL:
      return v != min;
    default:
      return false;
  }
}

// 100 times the fraction, truncated toward zero; what no integer holds shows as 0.
int32 WholePercent(double fraction) {
  const double p = 100.0 * fraction;
  // The bounds are tested on the double because converting an out-of-range value to int32 is
  // undefined. A fraction of 0.426 gives 42; NaN fails the comparison and gives 0.
  return p > -2147483648.0 && p < 2147483648.0 ? int32(p) : 0;
}

// The hand-over fields are read by the polling worker outside the lock.
template <class T>
T LoadShared(T* field) {
  T value;
  __atomic_load(field, &value, __ATOMIC_ACQUIRE);
  return value;
}
template <class T>
void StoreShared(T* field, T value) {
  // Release order makes what was written before this store visible to a thread that sees the new
  // value through LoadShared. The hand-over relies on it for calldata and callresult.
  __atomic_store(field, &value, __ATOMIC_RELEASE);
}

}  // namespace

// Modal dialog ---------------------------------------------------------------------------------

GeModalDialog::GeModalDialog() : result(0), valuesok(1) {}

Bool GeModalDialog::Open(int32 xpos, int32 ypos, int32 defaultw, int32 defaulth, Bool resizeable) {
  // Cleared first, so a window that fails to open, or closes without confirming, answers false
  // instead of repeating the previous run's result.
  result = 0;
  if (!cd) return false;
  Dlg()->Command(cd, DLGCMD_LAYOUT_IDENTITY, 0, nullptr, 0, 0, 0, 0, nullptr, nullptr);
  const int32 type = resizeable ? DLG_TYPE_BLOCKING_SIZABLE : DLG_TYPE_BLOCKING;
  if (!Dlg()->Open(cd, type, nullptr, xpos, ypos, defaultw, defaulth)) return false;
  return result != 0;
}

Bool GeModalDialog::Close(int32 r) {
  // Stored before the base class closes, so a close query handled in Message already sees it; Open
  // later answers r != 0.
  result = r;
  return GeDialog::Close(r);
}

int32 GeModalDialog::Message(const BaseContainer& msg, BaseContainer& res) {
  switch (msg.GetId()) {
    case DLGMSG_ACTION: {
      const int32 id = msg.GetLong(DLGMSG_ACTION_ID);
      // Reset for each action, so a value rejected last time does not block this one. Command must
      // run before the test below, because its Check calls are what clear the flag. With a range
      // of 0 to 10 and an entry of 12, DLG_OK leaves the window open; DLG_CANCEL closes it
      // whatever the checks said.
      valuesok = 1;
      const int32 answer = Command(id, msg);
      if ((valuesok == 1 && id == DLG_OK) || id == DLG_CANCEL) {
        result = id == DLG_OK ? 1 : 0;
        if (cd) GeDialog::Close();
      }
      return answer;
    }
    case DLGMSG_CHECKCLOSE:
      // A cancelled dialog skips the range check, so bad input cannot hold the window open. After
      // a confirm, a nonzero CheckValueRanges refuses the close with 1 and takes the confirm back
      // by zeroing result.
      if (result == 0) return 0;
      if (CheckValueRanges()) {
        result = 0;
        return 1;
      }
      return 0;
    case DLGMSG_ASKCLOSE:
      return result == 0 ? 0 : AskClose();
    case DLGMSG_INTA:
      return 0;
    default:
      return GeDialog::Message(msg, res);
  }
}

void GeModalDialog::CheckReal(int32 id, CHECKVALUERANGE type, double val, double min, double max,
                              CHECKVALUEFORMAT format) {
  // Once one check has failed, the rest of the action stays silent, so the user gets one error and
  // the focus stays on the first bad gadget.
  if (valuesok == 0 || Passes(type, val, min, max)) return;
  Activate(id);
  ErrorStringDialog(type, min, max, format);
  valuesok = 0;
}

void GeModalDialog::CheckLong(int32 id, CHECKVALUERANGE type, int32 val, int32 min, int32 max) {
  // A double holds every int32 exactly, so sharing the real-number check loses no precision.
  CheckReal(id, type, val, min, max, CHECKFORMAT_INTEGER);
}
void GeModalDialog::CheckDegree(int32 id, CHECKVALUERANGE type, double val, double min,
                                double max) {
  CheckReal(id, type, val, min, max, CHECKFORMAT_ANGLE);
}
void GeModalDialog::CheckPercent(int32 id, CHECKVALUERANGE type, double val, double min,
                                 double max) {
  CheckReal(id, type, val, min, max, CHECKFORMAT_PERCENT);
}
void GeModalDialog::CheckMeter(int32 id, CHECKVALUERANGE type, double val, double min, double max) {
  CheckReal(id, type, val, min, max, CHECKFORMAT_LENGTH);
}

// Sub-dialog -----------------------------------------------------------------------------------

SubDialog::SubDialog() : closeok(1) {}

int32 SubDialog::Message(const BaseContainer& msg, BaseContainer& result) {
  switch (msg.GetId()) {
    case DLGMSG_CHECKCLOSE:
      // Set afresh at each close check and read by the later DLGMSG_ASKCLOSE: AskClose runs only
      // if this sub-dialog's own values passed, and a refusal does not carry over to the next
      // attempt.
      closeok = 1;
      if (CheckValueRanges()) {
        closeok = 0;
        return 1;
      }
      return 0;
    case DLGMSG_ASKCLOSE:
      return closeok == 1 ? AskClose() : 0;
    default:
      return GeDialog::Message(msg, result);
  }
}

Bool GeDialog::AttachSubDialog(SubDialog* sub, int32 id) {
  if (!sub) return false;
  GeDialog* attached = sub;
  // Cleared before the host links the two dialogs, which it does under the same id on both sides.
  attached->createlayout = 0;
  return Dlg()->AttachSubDialog(cd, id, attached->cd, id);
}

// Progress dialog ------------------------------------------------------------------------------

void ProgressThread::Main() {
  dialog->SetPercent(0.0);
  dialog->DoWork(this);
  // This runs on the worker, so it posts a message instead of closing the window itself;
  // ProgressDialog::Message does the closing. It is posted whether DoWork finished or stopped
  // early.
  SpecialEventAdd(MSG_PROGRESS_FINISHED, 0, 0);
}

ProgressDialog::ProgressDialog()
    : percent(0.0), call(nullptr), calldata(nullptr), callresult(nullptr) {
  thread.dialog = this;
}

// The worker never outlives the object it reports to; the embedded thread's destructor then
// frees its host thread.
ProgressDialog::~ProgressDialog() { thread.End(true); }

Bool ProgressDialog::CreateLayout() {
  SetTitle(GetWindowTitle());
  GroupBegin(0, 63, 2, 0, String(), 0);
  if (!cd) return false;
  if (!AddStaticText(PROGRESS_TEXT, 8, 0xA0000, 0, String(), 0)) return false;
  GroupBegin(0, 56, 0, 0, String(), 0);
  GroupBorderNoTitle(1);
  BaseContainer bar;
  AddCustomGui(PROGRESS_BAR, CUSTOMGUI_PROGRESS, String(), 59, 0x4B0000, 0x30000, bar);
  GroupEnd();
  GroupEnd();
  AddDlgGroup(DLG_CANCEL);
  thread.dialog = this;
  GeShowMouse(MOUSE_SHAPE_BUSY);
  return true;
}

Bool ProgressDialog::InitValues() {
  // A worker from an earlier run must be gone before the hand-over fields are cleared, since it
  // polls them. Clearing also drops a call that a stopped worker left behind, which Timer would
  // otherwise run with old data. The new worker starts last, when the fields are ready.
  thread.End(true);
  lock.Lock();
  StoreShared(&call, static_cast<void* (*)(void*)>(nullptr));
  calldata = nullptr;
  callresult = nullptr;
  lock.Unlock();
  SetPercent(0.0);
  SetTimer(TIMER_MS);
  SetString(PROGRESS_TEXT, String("0%"));
  return thread.Start(THREADMODE_ASYNCHRONOUS, THREADPRIORITY_NORMAL);
}

void ProgressDialog::SetPercent(double p) { StoreShared(&percent, p); }

void ProgressDialog::StopWork() {
  thread.End(true);
  GeShowMouse(MOUSE_SHAPE_NORMAL);
}

Bool ProgressDialog::Command(int32 id, const BaseContainer&) {
  if (id != DLG_CANCEL) return false;
  // Waits for the worker before closing, so it no longer uses the dialog while the window goes
  // away.
  StopWork();
  result = 0;
  GeDialog::Close();
  return true;
}

Bool ProgressDialog::AskClose() {
  StopWork();
  return false;
}

void ProgressDialog::Timer(const BaseContainer&) {
  const double shown = LoadShared(&percent);
  SetString(PROGRESS_TEXT, String::IntToString(WholePercent(shown)) + String("%"));
  BaseContainer bar(MSG_STATUSBAR);
  bar.SetBool(STATUSBAR_RUNNING, true);
  bar.SetReal(STATUSBAR_FRACTION, shown);
  SendMessage(PROGRESS_BAR, bar);
  // A cheap look without the lock; ServePendingCall tests again under it. Calls are served only
  // from this timer, so a hand-over can wait about 200 ms before it starts.
  if (LoadShared(&call)) ServePendingCall();
}

// The handed-over function runs here, on the main thread, with the lock held.
void ProgressDialog::ServePendingCall() {
  lock.Lock();
  if (void* (*fn)(void*) = call) {
    callresult = fn(calldata);
    calldata = nullptr;
    // Cleared after callresult is stored, because the waiting worker takes a null call as the sign
    // that its answer is ready.
    StoreShared(&call, static_cast<void* (*)(void*)>(nullptr));
  } else {
    GeAssertReport(LINE_CALL_GONE, kSource);
  }
  lock.Unlock();
}

void* ProgressDialog::CallFromMainThread(void* (*fn)(void*), void* data) {
  for (;;) {
    // Only one call can be pending. While the slot is taken, a second caller reports the misuse,
    // sleeps and tries again until the slot is free or the thread is told to stop.
    while (LoadShared(&call)) {
      GeAssertReport(LINE_SECOND_CALL, kSource);
      GeSleep(HAND_OVER_POLL_MS);
      if (thread.CheckBreak()) return nullptr;
    }
    lock.Lock();
    // The slot may have been filled between the poll and the lock, so it is tested again. Leaving
    // the loop here keeps the lock held for the stores below; the other path unlocks and starts
    // over.
    if (!call) break;
    GeAssertReport(LINE_CALL_RACE, kSource);
    lock.Unlock();
  }
  // The data must be in place before call is set, since a non-null call is what makes the main
  // thread act.
  calldata = data;
  StoreShared(&call, fn);
  lock.Unlock();
  // Polls without the lock, because ServePendingCall needs it and holds it while the function
  // runs.
  while (LoadShared(&call)) {
    GeSleep(HAND_OVER_POLL_MS);
    // StopWork blocks the main thread, the one that would serve this call, so without this test
    // the two would wait for each other forever.
    if (thread.CheckBreak()) return nullptr;
  }
  lock.Lock();
  void* answer = callresult;
  callresult = nullptr;
  lock.Unlock();
  return answer;
}

int32 ProgressDialog::Message(const BaseContainer& msg, BaseContainer& res) {
  enum { HELP_ANSWER_KEY = 1, HELP_ANSWER = 3 };
  const int32 id = msg.GetId();
  if ((id == DLGMSG_CORE || id == DLGMSG_SYNC) &&
      msg.GetLong(DLGMSG_CORE_ID) == MSG_PROGRESS_FINISHED) {
    BaseContainer bar(MSG_STATUSBAR);
    bar.SetBool(STATUSBAR_RUNNING, false);
    SendMessage(PROGRESS_BAR, bar);
    // Must be nonzero before closing: Open then answers true, and DLGMSG_ASKCLOSE reaches
    // AskClose, which ends the worker and restores the mouse pointer, only when result is not 0.
    result = 1;
    if (cd) GeDialog::Close();
    return GeModalDialog::Message(msg, res);
  }
  if (id == DLGMSG_HELPINFO) {
    BaseContainer help(1);
    help.SetLong(HELP_ANSWER_KEY, HELP_ANSWER);
    res = help;
    return 1;
  }
  return GeModalDialog::Message(msg, res);
}
