#include "hxf_basetime.h"

#include <math.h>

#include "hxf_assert.h"

namespace {

const char* const kSource = "hxf_basetime";
// The places a broken denominator is reported from, as the host knows them.
enum : int32 { kLineFraction = 31, kLineSetDenominator = 44, kLineQuantize = 53 };

const double kMaxSeconds = 1e15;
// Below this both parts of the fraction fit a 32-bit integer.
const double kIntegerLimit = 2147483520.0;
const double kRealScale = 1e18;

double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Greatest common divisor of two whole numbers that fit 32 bits; 0 when b is 0.
int32 IntegerDivisor(int32 a, int32 b) {
  if (b == 0) return 0;
  while (a % b != 0) {
    const int32 r = a % b;
    a = b;
    b = r;
  }
  return b;
}

// Euclid on doubles for fractions too large for 32 bits; a remainder that is not at least 0.5
// ends it, so a broken remainder cannot keep it going.
double RealDivisor(double a, double b) {
  for (;;) {
    const double r = fmod(a, b);
    a = b;
    if (!(r >= 0.5)) return a;
    b = r;
  }
}

Bool IsValidDenominator(double den) { return den >= 1.0 && isfinite(den); }

// A fraction with a part that is not a finite number, made whole: not a number has no time
// (0/1), an endless denominator makes the time 0, and an endless numerator holds at the largest
// time the layer keeps. False when both parts were finite and nothing changed.
Bool SettleNonFinite(double& num, double& den) {
  if (isfinite(num) && isfinite(den)) return false;
  if (isinf(num) && isfinite(den)) {
    num = num < 0.0 ? -kMaxSeconds : kMaxSeconds;
  } else {
    num = 0.0;
  }
  den = 1.0;
  return true;
}

}  // namespace

BaseTime::BaseTime(double seconds) {
  seconds = Clamp(seconds, -kMaxSeconds, kMaxSeconds);
  numerator = floor(seconds * 1000.0 + 0.5);
  denominator = 1000.0;
  Reduce();
}

BaseTime::BaseTime(double num, double den) {
  numerator = floor(fabs(num) + 0.5);
  denominator = floor(fabs(den) + 0.5);
  if (!(denominator >= 1.0)) {
    GeAssertReport(kLineFraction, kSource);
    denominator = 1.0;
  }
  if ((num < 0.0) != (den < 0.0)) numerator = -numerator;
  Reduce();
}

void BaseTime::SetDenominator(double den) {
  denominator = den;
  if (!IsValidDenominator(denominator)) {
    GeAssertReport(kLineSetDenominator, kSource);
    denominator = 1.0;
  }
}

void BaseTime::Quantize(double fps) {
  if (!IsValidDenominator(fps)) {
    GeAssertReport(kLineQuantize, kSource);
    fps = 1.0;
  }
  numerator = floor(floor(fps * numerator) / floor(denominator));
  denominator = floor(fps);
  Reduce();
}

void BaseTime::Reduce() {
  if (SettleNonFinite(numerator, denominator)) return;
  double n = numerator, d = denominator;
  double an = fabs(n), ad = fabs(d);
  if (an < 0.001 || ad < 0.001) {
    numerator = 0.0;
    denominator = 1.0;
    return;
  }
  if (an < kIntegerLimit && ad < kIntegerLimit) {
    const int32 g = IntegerDivisor(int32(an), int32(ad));
    if (g == 0) {
      numerator = 0.0;
      denominator = 1.0;
      return;
    }
    numerator = n / g;
    denominator = d / g;
    return;
  }
  const double f = kRealScale / (an > ad ? an : ad);
  if (f < 1.0) {
    n *= f;
    d *= f;
    an *= f;
    ad *= f;
  }
  if (ad < 1.0) d = ad = 1.0;
  const double g = RealDivisor(an, ad);
  numerator = n / g;
  denominator = d / g;
}

int32 BaseTime::ToFrame(double fps) const {
  const double frames = floor(numerator * fps) / floor(denominator);
  // Saturate rather than overflow for times far beyond any frame range.
  if (!(frames == frames)) return 0;
  if (frames >= 2147483647.0) return 2147483647;
  if (frames <= -2147483648.0) return -2147483647 - 1;
  return int32(frames);
}

BaseTime operator+(const BaseTime& a, const BaseTime& b) {
  return BaseTime(a.numerator * b.denominator + b.numerator * a.denominator,
                  a.denominator * b.denominator);
}

Bool operator==(const BaseTime& a, const BaseTime& b) {
  return a.numerator == b.numerator && a.denominator == b.denominator;
}

Bool operator!=(const BaseTime& a, const BaseTime& b) { return !(a == b); }

Bool operator<=(const BaseTime& a, const BaseTime& b) {
  return a == b || floor(a.numerator * b.denominator) <= floor(b.numerator * a.denominator);
}
