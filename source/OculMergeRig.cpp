#include "OculCommands.h"
#include "OculIds.h"
#include "OculRegister.h"

class OculMergeRig : public CommandData {
 public:
  int32 GetState(BaseDocument*) override { return COMMAND_STATE_ENABLED; }
};

Bool RegisterOculMergeRig() {
  return RegisterOculCommand<OculMergeRig>(ID_OCUL_MERGE_RIG, IDS_MERGERIG_NAME, IDS_MERGERIG_HELP);
}
