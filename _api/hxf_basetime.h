// BaseTime: a time as an exact fraction of seconds. A plain value: its arithmetic is the
// layer's own and calls the host only to report a broken denominator.
#ifndef HXF_BASETIME_H
#define HXF_BASETIME_H

#include "hxf_boundary.h"

class BaseTime {
 public:
  // numerator / denominator seconds; the denominator is kept at 1 or more, the sign of the
  // time is the sign of the numerator. Callers read and write both fields directly.
  double numerator = 0.0;
  double denominator = 1.0;

  BaseTime() = default;
  // Rounded to milliseconds, clamped to 1e15 seconds either way; not a number is 0.
  explicit BaseTime(double seconds);
  // Both parts rounded to whole numbers; the sign comes from both signs together.
  BaseTime(double num, double den);

  // Every operation is total: a part that is not a finite number ends as 0/1 (an endless
  // numerator at the clamp); a denominator or rate that is not a finite number of at least 1
  // is reported and taken as 1.

  // Replaces the denominator as given (no rounding, no reduction).
  void SetDenominator(double den);
  // Rounds down to whole frames at fps.
  void Quantize(double fps);
  // Shortens the fraction.
  void Reduce();

  double Get() const { return numerator / denominator; }
  int32 ToFrame(double fps) const;
};

BaseTime operator+(const BaseTime& a, const BaseTime& b);
Bool operator==(const BaseTime& a, const BaseTime& b);
Bool operator!=(const BaseTime& a, const BaseTime& b);
Bool operator<=(const BaseTime& a, const BaseTime& b);

static_assert(sizeof(BaseTime) == sizeof(HxfTime), "a BaseTime crosses the table as HxfTime");

#endif
