// The control dialog, as far as the render jobs report to it.
#ifndef OCUL_CONTROLDLG_H
#define OCUL_CONTROLDLG_H

#include "../_api/hxf_string.h"
#include "../_api/hxf_sync.h"

class OculDialog {
 public:
  virtual ~OculDialog() = default;

  // Called by the progress hooks on a job's thread: the values are only stored, under the
  // lock; no gadget is touched there.
  void SetProgress(double progress, const String& text);
  // The values last stored, for the main thread.
  double GetProgress(String* text);
  // Shows the stored values on the main thread; off it (in a hook) it does nothing, since
  // gadgets must not be touched there: the dialog's timer shows the values instead.
  virtual void UpdateProgress();

 protected:
  // Refreshes the progress gadgets; runs on the main thread only.
  virtual void ShowProgress() {}

 private:
  GeLock lock;
  double progress = 0.0;
  String progressText;
};

#endif
