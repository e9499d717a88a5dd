// Resampling of a view to the panel's resolution, one sample at a time: the interlacer needs only
// one component of one view at each subpixel, so it filters just those instead of resizing all
// eight views whole.
#pragma once

#include <vector>

namespace hexaform::views {

// The source pixels (and their weights, summing to 1) that make each pixel of a line resampled
// from `from` to `to` pixels with a Lanczos filter of three lobes, widened when shrinking so that
// nothing aliases. Pixels beyond the edges repeat the edge.
class Taps {
 public:
  Taps(int from, int to);
  int count() const { return count_; }
  const int* index(int out) const { return &index_[std::size_t(out) * count_]; }
  const float* weight(int out) const { return &weight_[std::size_t(out) * count_]; }

 private:
  int count_;
  std::vector<int> index_;
  std::vector<float> weight_;
};

// Component `component` of the picture (rows of width x 3 floats) resampled at output pixel
// (x, y) with the taps of its columns and rows.
inline float sample(const float* picture, int width, const Taps& columns, const Taps& rows, int x,
                    int y, int component) {
  float sum = 0;
  const int* ri = rows.index(y);
  const float* rw = rows.weight(y);
  const int* ci = columns.index(x);
  const float* cw = columns.weight(x);
  for (int j = 0; j < rows.count(); ++j) {
    const float* line = picture + std::size_t(ri[j]) * width * 3 + component;
    float across = 0;
    for (int i = 0; i < columns.count(); ++i) across += cw[i] * line[std::size_t(ci[i]) * 3];
    sum += rw[j] * across;
  }
  return sum;
}

}  // namespace hexaform::views
