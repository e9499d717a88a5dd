/*
 * The command copies the document and hands the copy to a new job, whose Main gets the settings
 * and the output ready before it renders through cameras 1 to 8 in turn. One record serves the
 * whole run: the progress hook gets it back as untyped data and reads the camera number from it.
 */
#include "OculRenderSeq.h"

#include "../_api/hxf_general.h"
#include "../_api/hxf_memory.h"
#include "OculCommands.h"
#include "OculIds.h"
#include "OculRegister.h"

namespace {

// "Rendering "Oculane Camera 3"..."
String SequenceStatusText(const RenderProgressData& record) {
  return String("Rendering \"") + record.cameraName + String("\"...");
}

}  // namespace

void OculSeqProgressHook(double p, RENDERPROGRESSTYPE, void* data) {
  RenderProgressData* record = static_cast<RenderProgressData*>(data);
  // Each camera owns an eighth of the bar, so camera 3 at p 0.5 gives (3 - 1 + 0.5) * 0.125 =
  // 0.3125. The factor must change along with RIG_CAMERA_COUNT.
  OculShowProgress(*record, (record->camera - 1 + p) * 0.125, SequenceStatusText);
}

Bool OculSeqThread::TestDBreak() {
  if (!EscapePressed()) return false;
  GePrint(String("esc"));
  return true;
}

void OculSeqThread::Main() {
  if (!document) return;
  OculJobSettings settings(document);
  if (!settings.Ready()) return;
  OculOutput output;
  if (!output.Prepare(settings.Current(), document)) return;

  RenderProgressData record;
  for (int32 c = 1; c <= RIG_CAMERA_COUNT; ++c)
    if (!RenderCamera(c, settings, output, OculSeqProgressHook, record)) return;
  StatusClear();
  settings.Restore();
  End(false);
}

class OculRenderSeqCommand : public CommandData {
 public:
  Bool Execute(BaseDocument* doc) override {
    BaseDocument* copy = OculCopyDocument(doc);
    return OculStartJob(NewObj<OculSeqThread>(), copy, nullptr);
  }
  int32 GetState(BaseDocument*) override { return COMMAND_STATE_ENABLED; }
};

Bool RegisterOculRenderSeq() {
  return RegisterOculCommand<OculRenderSeqCommand>(ID_OCUL_RENDER_SEQ, IDS_RENDERSEQ_NAME,
                                                   IDS_RENDERSEQ_HELP);
}
