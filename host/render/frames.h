// Which frames a render settings' range asks for, and the time of each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hxf_document_codes.h"
#include "scene/time.h"

namespace hexaform::render {

using scene::Time;

// The document's times that the frame modes other than Manual refer to.
struct DocumentTimes {
  Time current;
  Time minimum, maximum;
  Time loopMinimum, loopMaximum;
};

struct FrameRange {
  int frameMode = int(FRAME_MODE_CURRENT);
  Time from, to;  // used by Manual
  double fps = 25;
  int frameStep = 1;  // below 1 counts as 1
};

// More frames than this in one request is taken for a mistake in the range.
inline constexpr int kMaxFrames = 100000;

// A part of the frames a range asks for, by frame number, both ends included: what one farm task
// renders.
struct FrameSpan {
  int first = 0;
  int last = 0;
};

struct SequenceFrame {
  int number;  // frame number at the range's rate
  Time time;   // its exact time, number / fps
};

// The frame at or before time t, at `fps` frames per second.
int frameAt(Time t, double fps);
// The exact time of `frame`: frame / fps, with fractional rates kept to a thousandth of a frame.
Time timeOfFrame(int frame, double fps);

struct FramePlan {
  std::vector<SequenceFrame> frames;
  std::string error;    // set instead of frames when the range cannot be rendered
  std::string setting;  // with it, the render settings at fault (RS_FPS, ...) or kSpanOption
};

// What a span's faults name: the command-line option that asks for one.
inline constexpr const char* kSpanOption = "--frames";

// The frames to render: the range's first frame, then every frameStep-th one up to and including
// its last frame; Current gives exactly the document's current frame. A range that ends before it
// starts, a rate that is not above 0, an unknown mode or more than kMaxFrames frames are errors.
FramePlan planFrames(const FrameRange& range, const DocumentTimes& document);

// Keeps the planned frames within span; a span that reaches beyond the planned frames, or holds
// none of them, is an error.
FramePlan restrictFrames(FramePlan plan, const FrameSpan& span);

}  // namespace hexaform::render
