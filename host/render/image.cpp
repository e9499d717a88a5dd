#include "image.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace hexaform::render {

float linearToSrgb(float linear) {
  const float c = std::clamp(linear, 0.0f, 1.0f);
  return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

namespace {

// The byte of a linear component by the exact curve: what the table must give.
std::uint8_t exactByte(float linear) {
  return std::uint8_t(std::lround(std::clamp(linearToSrgb(linear), 0.0f, 1.0f) * 255.0f));
}

// The curve as 255 thresholds: byte b + 1 begins at the smallest linear value whose exact byte
// is above b. A bucket table of the linear range gives a first guess that is at most a step or
// two short, so a byte costs a lookup and a comparison or two instead of a power.
class SrgbTable {
 public:
  SrgbTable() {
    for (int b = 0; b < 255; ++b) thresholds_[b] = firstAbove(b);
    for (int i = 0; i <= kBuckets; ++i) {
      const float start = float(i) / kBuckets;
      buckets_[i] = std::uint8_t(std::upper_bound(thresholds_.begin(), thresholds_.end(), start) -
                                 thresholds_.begin());
    }
  }

  std::uint8_t operator()(float linear) const {
    if (!(linear > 0.0f)) return 0;  // negatives and not-a-number
    if (linear >= 1.0f) return 255;
    int b = buckets_[int(linear * kBuckets)];
    while (b < 255 && linear >= thresholds_[b]) ++b;
    return std::uint8_t(b);
  }

 private:
  static constexpr int kBuckets = 4096;

  // Bisection over the bit patterns of the positive floats, which order like the floats.
  static float firstAbove(int b) {
    std::uint32_t lo = 0, hi = bitsOf(1.0f);
    while (lo < hi) {
      const std::uint32_t mid = lo + (hi - lo) / 2;
      if (exactByte(floatOf(mid)) > b)
        hi = mid;
      else
        lo = mid + 1;
    }
    return floatOf(lo);
  }
  static std::uint32_t bitsOf(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  }
  static float floatOf(std::uint32_t u) {
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
  }

  std::array<float, 255> thresholds_{};
  std::array<std::uint8_t, kBuckets + 1> buckets_{};
};

const SrgbTable& srgbTable() {
  static const SrgbTable table;
  return table;
}

std::uint8_t alphaByte(float a) {
  if (!(a > 0.0f)) return 0;
  return a >= 1.0f ? 255 : std::uint8_t(std::lround(a * 255.0f));
}

}  // namespace

std::vector<std::uint8_t> Image::toSrgb8() const {
  std::vector<std::uint8_t> bytes(pixels_.size() * 4);
  tbb::parallel_for(0, height_, [&](int y) { srgbRow(y, 4, &bytes[std::size_t(y) * width_ * 4]); });
  return bytes;
}

void Image::srgbRow(int y, int channels, std::uint8_t* out) const {
  const SrgbTable& srgb = srgbTable();
  const Rgba* p = &pixels_[std::size_t(y) * width_];
  for (int x = 0; x < width_; ++x, ++p, out += channels) {
    out[0] = srgb(p->r);
    out[1] = srgb(p->g);
    out[2] = srgb(p->b);
    if (channels == 4) out[3] = alphaByte(p->a);
  }
}

}  // namespace hexaform::render
