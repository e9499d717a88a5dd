// Lifecycle hooks of the Oculane plug-in.
#include "../_api/hxf_pmain.h"
#include "../_api/hxf_resource.h"
#include "OculCommands.h"
#include "OculJob.h"

Bool PluginStart() {
  return RegisterOculControlDlg() && RegisterOculMergeRig() && RegisterOculRender() &&
         RegisterOculRenderSeq() && RegisterOculPrepForNet();
}

Bool PluginMessage(int32 id, void*) {
  if (id == MSG_INIT_RESOURCES) resource.Init();
  return false;
}

// No job may run on, nor any job or document copy be left, once the plug-in is gone.
void PluginEnd() { OculReleaseJobs(); }
