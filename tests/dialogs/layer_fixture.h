// A host with the dialog probe's layer entered (not started as a plug-in): its dialogs are
// made and driven by the tests through the probe's C face.
#pragma once

#include <string>
#include <vector>

#include "dialog_probe.h"
#include "gui/dialogs.h"
#include "probe_test.h"
#include "table/handles.h"

struct ProbeCounts {
  int32 creates, inits, coreId, commandId, askCloses, timers, destroys, createlayout;
};

class DialogLayerTest : public testing_support::ProbeTest {
 protected:
  DialogLayerTest() : ProbeTest(DIALOG_PROBE) { dialog = fn<void*()>("probe_dialog_new")(); }
  ~DialogLayerTest() override { fn<void(void*)>("probe_dialog_delete")(dialog); }

  hexaform::gui::Dialog& hostDialog() {
    return *host.dialogs().find(
        hexaform::objectOf(fn<HxfDialog*(void*)>("probe_dialog_handle")(dialog)));
  }
  ProbeCounts counts() { return fn<ProbeCounts(void*)>("probe_dialog_counts")(dialog); }
  int32 deliver(int32 id) {
    return host.dialogs().deliver(hostDialog(), hexaform::Container{id, {}});
  }
  // Opens the window and gives it a number field and a text field.
  void openWithFields(int32 number, int32 text) {
    ASSERT_TRUE(fn<Bool(void*, int32)>("probe_dialog_open")(dialog, DLG_TYPE_NONMODAL));
    ASSERT_TRUE(fn<HxfGadget*(void*, int32)>("probe_add_number")(dialog, number));
    ASSERT_TRUE(fn<HxfGadget*(void*, int32)>("probe_add_edit")(dialog, text));
  }

  void* dialog = nullptr;
};
