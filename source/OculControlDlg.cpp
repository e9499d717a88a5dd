#include "OculCommands.h"
#include "OculIds.h"
#include "OculRegister.h"

class OculControlDlg : public CommandData {
 public:
  int32 GetState(BaseDocument*) override { return COMMAND_STATE_ENABLED; }
};

Bool RegisterOculControlDlg() {
  return RegisterOculCommand<OculControlDlg>(ID_OCUL_CONTROL_DLG, IDS_CONTROLDLG_NAME,
                                             IDS_CONTROLDLG_HELP);
}
