// A plug-in made of the jobs' own code and a dialog that keeps what the hooks hand it, so that
// tests see the values the control dialog would show.
#include "../../source/OculControlDlg.h"
#include "../../source/OculRender.h"
#include "../../source/OculRenderSeq.h"
#include "hxf_memory.h"
#include "hxf_pmain.h"
#include "hxf_resource.h"

#define PROBE extern "C" __attribute__((visibility("default")))

namespace {

class RecordingDialog : public OculDialog {
 public:
  int32 shown = 0;

 protected:
  void ShowProgress() override { ++shown; }
};

RecordingDialog* dialog = nullptr;

void CopyText(const String& text, char* buffer, int32 size) { text.GetText(buffer, size); }

}  // namespace

Bool PluginStart() {
  dialog = NewObj<RecordingDialog>();
  return dialog != nullptr;
}
Bool PluginMessage(int32 id, void*) {
  if (id == MSG_INIT_RESOURCES) resource.Init();
  return false;
}
void PluginEnd() {
  OculReleaseJobs();
  DeleteObj(dialog);
}

// The progress the dialog holds, its text into buffer.
PROBE double probe_progress(char* buffer, int32 size) {
  String text;
  const double progress = dialog->GetProgress(&text);
  CopyText(text, buffer, size);
  return progress;
}
// How often the dialog refreshed its gadgets.
PROBE int32 probe_shown() { return dialog->shown; }

PROBE void probe_render_hook(int32 render, int32 renderCount, int32 frame, double p) {
  RenderProgressData record;
  record.cameraName = String("Left");
  record.frame = frame;
  record.render = render;
  record.renderCount = renderCount;
  record.dialog = dialog;
  OculProgressHook(p, 0, &record);
}

PROBE void probe_sequence_hook(int32 camera, double p) {
  RenderProgressData record;
  record.cameraName = String("Left");
  record.camera = camera;
  record.dialog = dialog;
  OculSeqProgressHook(p, 0, &record);
}

// Starts a render job (sequence 0) or a sequence job that reports to the dialog.
PROBE Bool probe_start(void* doc, Bool sequence) {
  BaseDocument* copy = OculCopyDocument(static_cast<BaseDocument*>(doc));
  OculJob* job = sequence ? static_cast<OculJob*>(NewObj<OculSeqThread>())
                          : static_cast<OculJob*>(NewObj<OculThread>());
  return OculStartJob(job, copy, dialog);
}
