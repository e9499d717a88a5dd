// Scene time: an exact fraction of seconds, kept as written (3/25 stays 3/25) and compared by
// value, so that frame times computed from different frame rates still meet.
#pragma once

#include <compare>
#include <cstdint>

namespace hexaform::scene {

struct Time {
  int64_t num = 0;
  int64_t den = 1;  // always > 0

  constexpr Time() = default;
  // A zero denominator gives 0/1; a negative one moves the sign to the numerator.
  constexpr Time(int64_t n, int64_t d = 1) : num(d < 0 ? -n : n), den(d < 0 ? -d : d) {
    if (den == 0) num = 0, den = 1;
  }

  double seconds() const { return static_cast<double>(num) / static_cast<double>(den); }

  friend std::strong_ordering operator<=>(Time a, Time b) {
    return static_cast<__int128>(a.num) * b.den <=> static_cast<__int128>(b.num) * a.den;
  }
  friend bool operator==(Time a, Time b) { return (a <=> b) == 0; }
};

// Frame n at fps frames per second.
constexpr Time frameTime(int64_t frame, int64_t fps) { return Time(frame, fps); }

}  // namespace hexaform::scene
