#include "OculControlDlg.h"

#include "../_api/hxf_general.h"
#include "OculCommands.h"
#include "OculIds.h"
#include "OculRegister.h"

void OculDialog::SetProgress(double value, const String& text) {
  lock.Lock();
  progress = value;
  progressText = text;
  lock.Unlock();
}

double OculDialog::GetProgress(String* text) {
  lock.Lock();
  const double value = progress;
  if (text) *text = progressText;
  lock.Unlock();
  return value;
}

void OculDialog::UpdateProgress() {
  if (GeIsMainThread()) ShowProgress();
}

class OculControlDlg : public CommandData {
 public:
  int32 GetState(BaseDocument*) override { return COMMAND_STATE_ENABLED; }
};

Bool RegisterOculControlDlg() {
  return RegisterOculCommand<OculControlDlg>(ID_OCUL_CONTROL_DLG, IDS_CONTROLDLG_NAME,
                                             IDS_CONTROLDLG_HELP);
}
