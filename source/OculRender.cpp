#include "OculCommands.h"
#include "OculIds.h"
#include "OculRegister.h"

class OculRenderCommand : public CommandData {
 public:
  int32 GetState(BaseDocument*) override { return COMMAND_STATE_ENABLED; }
};

Bool RegisterOculRender() {
  return RegisterOculCommand<OculRenderCommand>(ID_OCUL_RENDER, IDS_RENDER_NAME, IDS_RENDER_HELP);
}
