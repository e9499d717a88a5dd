// General group: modelling, tools, managers, scripts and movies. The host has none of these
// concerns yet: every entry journals the call and answers the neutral result.
#include "general.h"
#include "general_values.h"
#include "stores.h"

namespace hexaform::general_group {

// Since no modelling is done here, the answer is false whatever command or nodes come in, and the
// nodes are left as they were.
Bool SendModelingCommand(int32, HxfNode*, HxfNode*, const HxfContainerStore*) {
  recordUnavailable("SendModelingCommand");
  return false;
}

// Null says that nothing was inserted. The arguments are ignored, so the node passed in stays with
// whoever held it before the call.
HxfNode* InsertCreateObject(HxfNode*, int32, HxfNode*) {
  recordUnavailable("InsertCreateObject");
  return nullptr;
}

void GetObjectName(int32, HxfStringStore* result) {
  recordUnavailable("GetObjectName");
  // The result is constructed even with no name to give, so the caller still receives a formed,
  // empty string.
  buildText(result, "");
}

void GetTagName(int32, HxfStringStore* result) {
  recordUnavailable("GetTagName");
  buildText(result, "");
}

int32 GetObjectType(const HxfStringStore*) {
  recordUnavailable("GetObjectType");
  return 0;
}

int32 GetTagType(const HxfStringStore*) {
  recordUnavailable("GetTagType");
  return 0;
}

// No container is created here, so a caller gets null for any tool and has to test for it.
HxfContainerStore* GetToolPluginData(HxfNode*, int32) {
  recordUnavailable("GetToolPluginData");
  return nullptr;
}

Bool IsActiveToolEnabled() {
  recordUnavailable("GeIsActiveToolEnabled");
  return false;
}

Bool FindInManager(HxfNode*) {
  recordUnavailable("FindInManager");
  return false;
}

void StartEditorRender(Bool, Bool, int32, int32, int32, int32) {
  recordUnavailable("StartEditorRender");
}

void GetScriptHead(int32, HxfStringStore* result) {
  recordUnavailable("GetScriptHead");
  buildText(result, "");
}

// The filename is not looked at, so 0 comes back for any script.
int32 GetDynamicScriptID(const HxfFilenameStore*) {
  recordUnavailable("GetDynamicScriptID");
  return 0;
}

}  // namespace hexaform::general_group
