// Dialogs built on GeDialog: the modal dialog with its range checks, the sub-dialog that lives
// in a gadget of another dialog, and the progress dialog that runs work on a worker thread.
#ifndef HXF_MODALDIALOG_H
#define HXF_MODALDIALOG_H

#include "hxf_gui.h"
#include "hxf_sync.h"
#include "hxf_thread.h"

typedef int32 CHECKVALUERANGE;
typedef int32 CHECKVALUEFORMAT;

// The confirm and cancel buttons of a modal dialog (AddDlgGroup).
enum : int32 { DLG_OK = 1, DLG_CANCEL = 2 };

class GeModalDialog : public GeDialog {
 public:
  GeModalDialog();

  // Blocks until the window has closed; true when it was closed by confirming.
  Bool Open(int32 xpos = -1, int32 ypos = -1, int32 defaultw = 0, int32 defaulth = 0,
            Bool resizeable = false);
  Bool Close(int32 r);
  int32 Message(const BaseContainer& msg, BaseContainer& result) override;

  // Range checks for Command: the first failing one of an action moves the focus to gadget
  // `id`, tells the user and keeps the window open; later ones of the same action are skipped.
  void CheckLong(int32 id, CHECKVALUERANGE type, int32 val, int32 min, int32 max);
  void CheckReal(int32 id, CHECKVALUERANGE type, double val, double min, double max,
                 CHECKVALUEFORMAT format);
  void CheckDegree(int32 id, CHECKVALUERANGE type, double val, double min, double max);
  void CheckPercent(int32 id, CHECKVALUERANGE type, double val, double min, double max);
  void CheckMeter(int32 id, CHECKVALUERANGE type, double val, double min, double max);

 protected:
  int32 result;
  int32 valuesok;
};

class SubDialog : public GeDialog {
 public:
  SubDialog();
  int32 Message(const BaseContainer& msg, BaseContainer& result) override;

 protected:
  int32 closeok;
};

class ProgressDialog;

class ProgressThread : public HXFThread {
 public:
  void Main() override;
  const char* GetThreadName() override { return "Progress Thread"; }

  ProgressDialog* dialog;
};

// The gadgets of a progress dialog and the core message its worker posts when done.
enum : int32 { PROGRESS_TEXT = 1000, PROGRESS_BAR = 1001, MSG_PROGRESS_FINISHED = 100004837 };

class ProgressDialog : public GeModalDialog {
 public:
  ProgressDialog();
  ~ProgressDialog() override;

  Bool CreateLayout() override;
  Bool InitValues() override;
  Bool Command(int32 id, const BaseContainer& msg) override;
  Bool AskClose() override;
  void Timer(const BaseContainer& msg) override;
  int32 Message(const BaseContainer& msg, BaseContainer& result) override;

  // The work, on the worker thread: it tests `thread` for a stop and reports with SetPercent.
  virtual void DoWork(HXFThread* thread) = 0;
  virtual String GetWindowTitle() = 0;

  // Worker thread: the fraction done.
  void SetPercent(double p);
  HXFThread* GetThread() { return &thread; }
  // Worker thread: runs fn(data) on the main thread and answers its result, or null when the
  // worker is told to stop first.
  void* CallFromMainThread(void* (*fn)(void*), void* data);

 private:
  friend class ProgressThread;
  // Ends the worker, waits for it and gives the pointer its normal shape back.
  void StopWork();
  void ServePendingCall();

  ProgressThread thread;
  double percent;  // written and read with relaxed atomics: a stale value only shows late
  GeLock lock;
  void* (*call)(void*);
  void* calldata;
  void* callresult;
};

#endif
