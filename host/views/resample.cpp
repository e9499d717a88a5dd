/*
 * Works out, for each output pixel of a line, which source pixels to mix and with what Lanczos
 * weights.
 */
#include "views/resample.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hexaform::views {

namespace {

constexpr int kLobes = 3;

double sinc(double x) {
  // The limit at zero, where the division below would be 0 / 0.
  if (std::abs(x) < 1e-9) return 1;
  const double px = std::numbers::pi * x;
  return std::sin(px) / px;
}

double lanczos(double x) { return std::abs(x) < kLobes ? sinc(x) * sinc(x / kLobes) : 0; }

}  // namespace

Taps::Taps(int from, int to) {
  const double scale = double(from) / to;
  const double widen = std::max(1.0, scale);
  const double support = kLobes * widen;
  count_ = int(std::ceil(2 * support)) + 1;
  index_.resize(std::size_t(to) * count_);
  weight_.resize(std::size_t(to) * count_);
  for (int out = 0; out < to; ++out) {
    // Lines up pixel centres: at half size, output pixel 0 lies at source position 0.5, midway
    // between pixels 0 and 1.
    const double centre = (out + 0.5) * scale - 0.5;
    const int first = int(std::floor(centre - support)) + 1;
    double total = 0;
    for (int j = 0; j < count_; ++j) {
      const double w = lanczos((first + j - centre) / widen);
      index_[std::size_t(out) * count_ + j] = std::clamp(first + j, 0, from - 1);
      weight_[std::size_t(out) * count_ + j] = float(w);
      total += w;
    }
    // Lanczos weights taken at whole pixels rarely add up to exactly 1; dividing by their sum
    // keeps flat areas at their own brightness.
    for (int j = 0; j < count_; ++j) weight_[std::size_t(out) * count_ + j] /= float(total);
  }
}

}  // namespace hexaform::views
