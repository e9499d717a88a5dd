#include "OculCommands.h"
#include "OculIds.h"
#include "OculRegister.h"

class OculRenderSeqCommand : public CommandData {
 public:
  int32 GetState(BaseDocument*) override { return COMMAND_STATE_ENABLED; }
};

Bool RegisterOculRenderSeq() {
  return RegisterOculCommand<OculRenderSeqCommand>(ID_OCUL_RENDER_SEQ, IDS_RENDERSEQ_NAME,
                                                   IDS_RENDERSEQ_HELP);
}
