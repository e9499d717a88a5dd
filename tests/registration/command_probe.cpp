// A plug-in whose one command answers every entry of its record in its own way, so that a host
// that reaches the wrong entry is noticed. Each call is noted for the test to read.
#include <stdio.h>
#include <string.h>

#include "hxf_container.h"
#include "hxf_plugin.h"
#include "hxf_pmain.h"

#define PROBE extern "C" __attribute__((visibility("default")))

namespace {

char lastCall[128];
void Note(const char* call, long long argument) {
  snprintf(lastCall, sizeof lastCall, "%s %lld", call, argument);
}

// Numbers the test checks the answers against.
const int32 kProbeCommandId = 1999001;
const int32 kSubEntryFirst = 11, kSubEntrySecond = 12;
const int32 kKnownMessage = 42;

class ProbeCommand : public CommandData {
 public:
  ~ProbeCommand() override { Note("destroyed", 0); }
  Bool Execute(BaseDocument* doc) override {
    Note("Execute", doc != nullptr);
    return true;
  }
  Bool ExecuteSubID(BaseDocument*, int32 id) override {
    Note("ExecuteSubID", id);
    return id == kSubEntrySecond;
  }
  int32 GetState(BaseDocument*) override {
    Note("GetState", 0);
    return COMMAND_STATE_ENABLED | COMMAND_STATE_CHECKED;
  }
  Bool GetSubContainer(BaseDocument*, BaseContainer& container) override {
    Note("GetSubContainer", container.GetId());
    container.SetString(kSubEntryFirst, String("First entry"));
    container.SetString(kSubEntrySecond, String("Second entry"));
    return true;
  }
  Bool RestoreLayout(void* layout) override {
    Note("RestoreLayout", layout != nullptr);
    return false;
  }
  String GetScriptName() override {
    Note("GetScriptName", 0);
    return String("Probe.Command");
  }
  Bool Message(int32 type, void*) override {
    Note("Message", type);
    return type == kKnownMessage;
  }
};

}  // namespace

Bool PluginStart() {
  return RegisterCommandPlugin(kProbeCommandId, String("Probe Command"), 0, nullptr,
                               String("answers every entry"), new ProbeCommand);
}
Bool PluginMessage(int32, void*) { return false; }
void PluginEnd() {}

PROBE const char* probe_last_call() { return lastCall; }
