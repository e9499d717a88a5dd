/*
 * Turns a frame range into numbered frames with exact times. planFrames checks the rate, picks two
 * end times by the frame mode, converts them to frame numbers and steps from one to the other;
 * restrictFrames then narrows such a plan to a span. Failures travel inside the FramePlan, and
 * restrictFrames hands a failed plan on unchanged, so the two can be chained without a check
 * between.
 */
#include "frames.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace hexaform::render {

int frameAt(Time t, double fps) {
  // The small allowance keeps times that are whole frames from landing one frame early through
  // rounding of fractional rates.
  // Far-off times are held at a billion frames, which no range can reach within kMaxFrames.
  const long double frames = (long double)t.num * fps / (long double)t.den;
  // Rounding down rather than towards zero puts times before zero in the earlier frame: -0.5
  // frames gives -1. The clamp must come before the cast, since converting a value outside int's
  // range is undefined.
  return int(std::clamp(std::floor(frames + 1e-6L), -1e9L, 1e9L));
}

Time timeOfFrame(int frame, double fps) {
  const bool wholeRate = fps == std::floor(fps);
  const std::int64_t scale = wholeRate ? 1 : 1000;
  // Frame 10 at 29.97 becomes 10000 / 29970, reduced by 10 to 1000/2997; frame 50 at 25 becomes
  // 2/1. The frame is widened first because a large frame times 1000 would overflow an int.
  const std::int64_t num = std::int64_t(frame) * scale, den = std::llround(fps * double(scale));
  const std::int64_t divisor = std::max<std::int64_t>(1, std::gcd(num, den));
  return Time(num / divisor, den / divisor);
}

namespace {

struct Bounds {
  Time first, last;
};

// The mode is a plain int, so a value outside the four cases can arrive; bounds is then left as it
// was.
bool boundsFor(const FrameRange& range, const DocumentTimes& doc, Bounds& bounds) {
  switch (range.frameMode) {
    case FRAME_MODE_MANUAL:
      bounds = {range.from, range.to};
      return true;
    case FRAME_MODE_CURRENT:
      bounds = {doc.current, doc.current};
      return true;
    case FRAME_MODE_ALL:
      bounds = {doc.minimum, doc.maximum};
      return true;
    case FRAME_MODE_PREVIEW:
      bounds = {doc.loopMinimum, doc.loopMaximum};
      return true;
  }
  return false;
}

}  // namespace

FramePlan planFrames(const FrameRange& range, const DocumentTimes& doc) {
  // Not-a-number would pass both comparisons, hence the finite test.
  if (!std::isfinite(range.fps) || range.fps <= 0 || range.fps > 1000)
    return {{}, "the frame rate must be above 0 and at most 1000", "RS_FPS"};
  Bounds b;
  if (!boundsFor(range, doc, b))
    return {{}, "unknown frame mode " + std::to_string(range.frameMode), "RS_FRAMEMODE"};
  const char* bounds = range.frameMode == FRAME_MODE_MANUAL
                           ? "RS_FRAMEFROM, RS_FRAMETO"
                           : "RS_FRAMEMODE and the document's times";
  const int first = frameAt(b.first, range.fps);
  const int last = frameAt(b.last, range.fps);
  // Frame numbers are compared, not times, so two ends within one frame still give that frame.
  if (last < first)
    return {{},
            "the frame range ends (frame " + std::to_string(last) + ") before it starts (frame " +
                std::to_string(first) + ")",
            bounds};
  const std::int64_t step = std::max(1, range.frameStep);
  // Frames 0 to 10 in steps of 4 count 10 / 4 + 1 = 3: 0, 4 and 8. The limit is tested before
  // anything is reserved.
  const std::int64_t count = (std::int64_t(last) - first) / step + 1;
  if (count > kMaxFrames)
    return {{},
            "the frame range holds " + std::to_string(count) + " frames, more than " +
                std::to_string(kMaxFrames),
            std::string(bounds) + ", RS_FRAMESTEP"};

  FramePlan plan;
  plan.frames.reserve(std::size_t(count));
  for (std::int64_t i = 0; i < count; ++i) {
    const int number = int(first + i * step);
    plan.frames.push_back({number, timeOfFrame(number, range.fps)});
  }
  return plan;
}

FramePlan restrictFrames(FramePlan plan, const FrameSpan& span) {
  if (!plan.error.empty() || plan.frames.empty()) return plan;
  const int first = plan.frames.front().number, last = plan.frames.back().number;
  const std::string asked = std::to_string(span.first) + "-" + std::to_string(span.last);
  const std::string scenes = std::to_string(first) + "-" + std::to_string(last);
  if (span.last < span.first)
    return {{}, "the frames " + asked + " end before they start", kSpanOption};
  if (span.first < first || span.last > last)
    return {{}, "the frames " + asked + " lie outside the scene's frames " + scenes, kSpanOption};
  // Numbers and times stay as planned; stepping does not restart at the span: 3-9 out of 0, 4, 8,
  // 12 keeps 4 and 8, while 5-7 keeps none.
  std::erase_if(plan.frames, [&](const SequenceFrame& f) {
    return f.number < span.first || f.number > span.last;
  });
  if (plan.frames.empty())
    return {{},
            "the frame step of the scene's frames " + scenes + " passes over " + asked,
            kSpanOption};
  return plan;
}

}  // namespace hexaform::render
