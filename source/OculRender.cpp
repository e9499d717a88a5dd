#include "OculRender.h"

#include "../_api/hxf_general.h"
#include "../_api/hxf_memory.h"
#include "OculCommands.h"
#include "OculControlDlg.h"
#include "OculIds.h"
#include "OculRegister.h"

namespace {

// The times the job visits: from start while not after end, a step at a time.
struct OculFrameWalk {
  BaseTime start, end, step;
  Bool listedMode = true;

  Bool Covers(const BaseTime& t) const { return t <= end; }
  // False when the step no longer moves the time on (a step too fine for the fraction).
  Bool Advance(BaseTime& t) const {
    const BaseTime next = t + step;
    if (next <= t) return false;
    t = next;
    return true;
  }
  int32 CountFrames() const {
    int32 frames = 0;
    for (BaseTime t = start; Covers(t); ++frames)
      if (!Advance(t)) return frames + 1;
    return frames;
  }
};

OculFrameWalk FrameWalkOf(BaseDocument* doc, const BaseContainer& s, double rate) {
  OculFrameWalk walk;
  int32 n = s.GetLong(RS_FRAMESTEP);
  if (n < 1) n = 1;
  walk.step.numerator = n;
  walk.step.SetDenominator(rate);
  switch (s.GetLong(RS_FRAMEMODE)) {
    case FRAME_MODE_MANUAL:
      walk.start = s.GetTime(RS_FRAMEFROM);
      walk.end = s.GetTime(RS_FRAMETO);
      break;
    case FRAME_MODE_CURRENT:
      walk.start = walk.end = doc->GetTime();
      break;
    case FRAME_MODE_ALL:
      walk.start = doc->GetMinTime();
      walk.end = doc->GetMaxTime();
      break;
    case FRAME_MODE_PREVIEW:
      walk.start = doc->GetLoopMinTime();
      walk.end = doc->GetLoopMaxTime();
      break;
    default:
      walk.listedMode = false;
      break;
  }
  return walk;
}

// Frame steps of the range, as the record reports them.
double FrameCountOf(const OculFrameWalk& walk, double rate) {
  if (!walk.listedMode) return 0.0;
  const int32 span = walk.end.ToFrame(rate) - walk.start.ToFrame(rate);
  return double(span / int32(walk.step.numerator));
}

// "Rendering Frame 7 "Oculane Camera 3""
String RenderStatusText(const RenderProgressData& record) {
  return String("Rendering Frame ") + String::IntToString(int32(record.frame)) + String(" \"") +
         record.cameraName + String("\"");
}

}  // namespace

void OculProgressHook(double p, RENDERPROGRESSTYPE, void* data) {
  RenderProgressData* record = static_cast<RenderProgressData*>(data);
  OculShowProgress(*record, (record->render + p) / record->renderCount, RenderStatusText);
}

void OculThread::Main() {
  if (!document) return;
  OculJobSettings settings(document);
  if (!settings.Ready()) return;
  GePrint(settings.Data()->GetName());
  OculOutput output;
  if (!output.Prepare(settings.Current())) return;

  rate = settings.Current().GetReal(RS_FPS);
  const OculFrameWalk walk = FrameWalkOf(document, settings.Current(), rate);
  RenderProgressData record;
  record.frameCount = FrameCountOf(walk, rate);
  record.renderCount = walk.CountFrames() * RIG_CAMERA_COUNT;
  for (BaseTime t = walk.start; walk.Covers(t);) {
    if (!RenderFrame(t, settings, output, record)) return;
    if (!walk.Advance(t)) break;
  }
  settings.Restore();
  StatusClear();
  End(false);
}

Bool OculThread::RenderFrame(const BaseTime& t, OculJobSettings& settings, const OculOutput& output,
                             RenderProgressData& record) {
  document->SetTime(t);
  document->ExecutePasses(nullptr, true, true, true, BUILDFLAGS_EXTERNALRENDERER);
  // Each render call asks for this one frame, whatever range the user chose.
  BaseContainer& s = settings.Current();
  s.SetLong(RS_FRAMEMODE, FRAME_MODE_MANUAL);
  s.SetTime(RS_FRAMEFROM, t);
  s.SetTime(RS_FRAMETO, t);
  record.frame = t.ToFrame(rate);
  for (int32 c = 1; c <= RIG_CAMERA_COUNT; ++c, ++record.render)
    if (!RenderCamera(c, settings, output, OculProgressHook, record)) return false;
  return true;
}

class OculRenderCommand : public CommandData {
 public:
  Bool Execute(BaseDocument* doc) override {
    BaseDocument* copy = OculCopyDocument(doc);
    return OculStartJob(NewObj<OculThread>(), copy, nullptr);
  }
  int32 GetState(BaseDocument*) override { return COMMAND_STATE_ENABLED; }
};

Bool RegisterOculRender() {
  return RegisterOculCommand<OculRenderCommand>(ID_OCUL_RENDER, IDS_RENDER_NAME, IDS_RENDER_HELP);
}
