#include "OculCommands.h"
#include "OculIds.h"
#include "OculRegister.h"

class OculNetPrepCommand : public CommandData {
 public:
  int32 GetState(BaseDocument*) override { return COMMAND_STATE_ENABLED; }
};

Bool RegisterOculPrepForNet() {
  return RegisterOculCommand<OculNetPrepCommand>(ID_OCUL_PREP_FOR_NET, IDS_PREPFORNET,
                                                 IDS_PREPFORNET);
}
