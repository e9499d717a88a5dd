#include "../_api/hxf_document.h"
#include "../_api/hxf_general.h"
#include "OculCommands.h"
#include "OculIds.h"
#include "OculRegister.h"

// Merges the rig scene delivered beside the library into the document. A rig already in the
// document is not looked for: merging twice gives two rigs.
Bool OculMergeRigInto(BaseDocument* doc) {
  const Filename rig = GeGetPluginPath() + Filename("res") + Filename("oculane.hxf");
  if (!MergeDocument(doc, rig, SCENEFILTER_OBJECTS | SCENEFILTER_MATERIALS, nullptr)) {
    MessageDialog(String("Rig merge failed. Rig file may be missing"));
    return false;
  }
  EventAdd(EVENT_0);
  return true;
}

class OculMergeRig : public CommandData {
 public:
  Bool Execute(BaseDocument* doc) override { return OculMergeRigInto(doc); }
  int32 GetState(BaseDocument*) override { return COMMAND_STATE_ENABLED; }
};

Bool RegisterOculMergeRig() {
  return RegisterOculCommand<OculMergeRig>(ID_OCUL_MERGE_RIG, IDS_MERGERIG_NAME, IDS_MERGERIG_HELP);
}
