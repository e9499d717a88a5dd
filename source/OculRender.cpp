#include "OculRender.h"

#include <math.h>

#include "../_api/hxf_general.h"
#include "../_api/hxf_memory.h"
#include "OculCommands.h"
#include "OculIds.h"
#include "OculRegister.h"

namespace {

const char* const kBadFrameRate =
    "The frame rate of the render settings is not a number of frames per second above 0.";

// A rate that is not whole counts to a thousandth of a frame per second, so that the time of
// every frame is an exact fraction.
const double kRateScale = 1000.0;

Bool IsWholeRate(double rate) { return rate >= 1.0 && rate == floor(rate); }

// False for rates no frame can be timed at: not a number, endless, or below a thousandth.
Bool IsUsableRate(double rate) { return isfinite(rate) && floor(rate * kRateScale + 0.5) >= 1.0; }

// floor(x / y) for whole numbers x and y > 0, exact where the quotient of doubles would round.
double FloorDivide(double x, double y) {
  const double rest = fmod(x, y);
  const double quotient = (x - rest) / y;
  return rest < 0.0 ? quotient - 1.0 : quotient;
}

// The times the job visits, from start while not after end. A whole rate steps the time on by
// the frame step; any other rate walks the frame numbers and renders each at its own time,
// since stepping a fraction of an unwhole rate lands on some frames twice and skips others.
struct OculFrameWalk {
  BaseTime start, end, step;
  Bool listedMode = true;
  double rate = 0.0;
  Bool byFrameNumber = false;
  double rateNum = 0.0, rateDen = 1.0;  // the rate as a fraction, when walking frame numbers
  int32 lastFrame = 0;

  int32 FrameOf(const BaseTime& t) const {
    if (!byFrameNumber) return t.ToFrame(rate);
    const double frame = FloorDivide(t.numerator * rateNum, floor(t.denominator) * rateDen);
    if (!(frame < 2147483647.0)) return 2147483647;
    if (!(frame > -2147483648.0)) return -2147483647 - 1;
    return int32(frame);
  }
  BaseTime TimeOfFrame(double frame) const { return BaseTime(frame * rateDen, rateNum); }

  Bool Covers(const BaseTime& t) const {
    return byFrameNumber ? FrameOf(t) <= lastFrame : t <= end;
  }
  // False when the step no longer moves the time on (a step too fine for the fraction).
  Bool Advance(BaseTime& t) const {
    const BaseTime next =
        byFrameNumber ? TimeOfFrame(double(FrameOf(t)) + step.numerator) : t + step;
    if (byFrameNumber ? FrameOf(next) <= FrameOf(t) : next <= t) return false;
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

void WalkFrameNumbers(OculFrameWalk& walk) {
  walk.byFrameNumber = true;
  walk.rateNum = floor(walk.rate * kRateScale + 0.5);
  walk.rateDen = kRateScale;
  walk.lastFrame = walk.FrameOf(walk.end);
  walk.start = walk.TimeOfFrame(walk.FrameOf(walk.start));
}

OculFrameWalk FrameWalkOf(BaseDocument* doc, const BaseContainer& s, double rate) {
  OculFrameWalk walk;
  walk.rate = rate;
  int32 n = s.GetLong(RS_FRAMESTEP);
  if (n < 1) n = 1;
  walk.step.numerator = n;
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
  if (IsWholeRate(rate))
    walk.step.SetDenominator(rate);
  else
    WalkFrameNumbers(walk);
  return walk;
}

// Frame steps of the range, as the record reports them.
double FrameCountOf(const OculFrameWalk& walk) {
  if (!walk.listedMode) return 0.0;
  const int32 span = walk.FrameOf(walk.end) - walk.FrameOf(walk.start);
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
  const double rate = settings.Current().GetReal(RS_FPS);
  if (!IsUsableRate(rate)) {
    GeOutString(String(kBadFrameRate), GEMB_OK);
    return;
  }
  OculOutput output;
  if (!output.Prepare(settings.Current(), document)) return;

  const OculFrameWalk walk = FrameWalkOf(document, settings.Current(), rate);
  RenderProgressData record;
  record.frameCount = FrameCountOf(walk);
  record.renderCount = walk.CountFrames() * RIG_CAMERA_COUNT;
  // A stopped job leaves the walk at once: what remains of a long range would only return.
  for (BaseTime t = walk.start; walk.Covers(t) && !CheckBreak();) {
    record.frame = walk.FrameOf(t);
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
  for (int32 c = 1; c <= RIG_CAMERA_COUNT && !CheckBreak(); ++c, ++record.render)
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
