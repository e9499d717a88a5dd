// The control dialog: the set-up wizard (merge the rig, switch it on, render), the start and stop
// of the render jobs, and their progress.
#ifndef OCUL_CONTROLDLG_H
#define OCUL_CONTROLDLG_H

#include <time.h>

#include "../_api/hxf_gui.h"
#include "../_api/hxf_string.h"
#include "../_api/hxf_sync.h"

class BaseDocument;
class RenderData;
class OculThread;
class OculSeqThread;

enum {
  DLG_OCUL_CONTROL = 10015,
  GRP_WIZARD_MERGE = 10016,
  BTN_MERGE_RIG = 10017,
  GRP_WIZARD_SWITCH = 10018,
  BTN_SWITCH_RIG = 10019,
  GRP_WIZARD_RENDER = 10020,
  BTN_RENDER = 10021,
  BTN_RENDER_SEQ = 10022,
  FN_OUTPUT_PATH = 10023,
  GRP_WIZARD_PROGRESS = 10024,
  CG_PROGRESS_BAR = 10025,
  GRP_PROGRESS_EXTRA = 10026,
  BTN_STOP = 10028,
  TXT_STATUS = 10030,
  BMP_HEADER = 10032,
};

enum {
  WIZARD_STATE_AUTO = 0,
  WIZARD_STATE_NO_RIG = 1,
  WIZARD_STATE_SWITCH = 2,
  WIZARD_STATE_RENDER = 3,
  WIZARD_STATE_PROGRESS = 4,
};

enum { PROGRESS_TIMER_MS = 500 };

class OculDialog : public GeDialog {
 public:
  // Bound to doc (not owned) and to its render settings active now.
  explicit OculDialog(BaseDocument* doc = nullptr);
  // Ends and releases the dialog's jobs, waiting for their threads: no job reports to a dialog
  // that is gone.
  ~OculDialog() override;

  Bool CreateLayout() override;
  Bool InitValues() override;
  Bool Command(int32 id, const BaseContainer& msg) override;
  void Timer(const BaseContainer& msg) override;
  void DestroyWindow() override;
  int32 Message(const BaseContainer& msg, BaseContainer& result) override;

  // Shows the wizard step for state (0: the one the rig in the document calls for) and does what
  // the step does. False when the dialog has no document, or its document has been closed.
  virtual Bool UpdateWizard(int32 state);
  // On the main thread: the running job's progress in the bar and the status text, or, when no
  // job runs, the finished message once and the render step. On a job's thread it does nothing:
  // the hooks only store their values, and the timer shows them.
  virtual void UpdateProgress();
  // Starts a render job (0) or a sequence job on a copy of the document.
  virtual Bool StartOculThread(int32 sequence);
  // Asks the running jobs to stop, without waiting.
  virtual void StopOculThread();

  // The hand-over from a job's thread: the values are stored under the lock.
  void SetProgress(double progress, const String& text);
  // The values last stored, for the main thread.
  double GetProgress(String* text);
  // Whether the dialog's window is open and so shows the progress on its timer: the status
  // bar is then set beside the dialog's bar, so that both show one figure at one moment.
  Bool ShowsProgress();

  Bool HasRunningJob();
  // Whether the document the dialog works on is still open in the host.
  Bool DocumentIsOpen();

  // The dialogs the control command made, newest first.
  OculDialog* nextDialog = nullptr;

 protected:
  // The display branch of UpdateProgress: refreshes the bar and the status text, or finishes.
  virtual void ShowProgress();

 private:
  void ShowStep(Bool merge, Bool switchRig, Bool render, Bool progressShown);
  void SwitchRigOn();
  void SendStatusBar(Bool withFraction, double fraction);
  void ShowBar(double value, const String& text);
  void ShowAbout();
  void ShowJobFinished();
  void ShowClosedScene();
  Bool SetTimerOnce(int32 ms);

  BaseDocument* document = nullptr;
  RenderData* renderData = nullptr;
  BaseContainer* renderSettings = nullptr;
  OculThread* renderJob = nullptr;
  OculSeqThread* sequenceJob = nullptr;
  GeLock lock;
  double progress = 0.0;
  String progressText;
  Bool windowOpen = false;  // under the lock
  time_t jobStarted = 0;    // when the latest job started, 0 before any
  int32 timerMs = 0;
};

#endif
