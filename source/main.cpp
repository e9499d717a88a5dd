// Lifecycle hooks of the Oculane plug-in.
#include "../_api/hxf_pmain.h"
#include "../_api/hxf_resource.h"
#include "OculCommands.h"

Bool PluginStart() {
  return RegisterOculControlDlg() && RegisterOculMergeRig() && RegisterOculRender() &&
         RegisterOculRenderSeq() && RegisterOculPrepForNet();
}

Bool PluginMessage(int32 id, void*) {
  if (id == MSG_INIT_RESOURCES) resource.Init();
  return false;
}

void PluginEnd() {}
