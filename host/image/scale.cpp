/*
 * Resamples one bitmap into another, which must be a different object. scaleInto() maps each
 * target pixel to a block of source pixels and takes their average or first pixel, then applies
 * the brightness. scaleBicubic() maps pixel centres between two areas and blends 4 by 4 source
 * pixels around each point.
 */
#include "scale.h"

#include <algorithm>
#include <cmath>

namespace hexaform {

namespace {
uint8_t toComponent(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

// x1 and y1 lie outside the block. The block must hold at least one pixel, or n would be 0.
Rgb average(const Bitmap& src, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  double r = 0, g = 0, b = 0;
  int64_t n = 0;
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x, ++n) {
      Rgb c = src.pixel(x, y);
      r += c.r;
      g += c.g;
      b += c.b;
    }
  return {toComponent(r / double(n)), toComponent(g / double(n)), toComponent(b / double(n))};
}

// 256 leaves the colour as it is; 384 turns 200 into 300, which is clamped to 255.
Rgb brighter(Rgb c, int32_t intens) {
  auto f = [intens](uint8_t v) { return toComponent(v * intens / 256.0); };
  return {f(c.r), f(c.g), f(c.b)};
}

// Runs from p1 at t = 0 to p2 at t = 1. It can overshoot the values between them, so bicubicAt()
// clamps its results.
double catmullRom(double p0, double p1, double p2, double p3, double t) {
  return p1 +
         0.5 * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
}

// src sampled at (fx, fy) in pixel coordinates, with the area's edge pixels repeated.
Rgb bicubicAt(const Bitmap& src, const Area& a, double fx, double fy) {
  // Floor, not truncation, keeps tx within 0 to 1 for negative positions: -0.25 gives ix -1 and tx
  // 0.75.
  const int32_t ix = int32_t(std::floor(fx)), iy = int32_t(std::floor(fy));
  const double tx = fx - ix, ty = fy - iy;
  double rows[3][4];
  for (int j = 0; j < 4; ++j) {
    const int32_t y = std::clamp(iy - 1 + j, a.y1, a.y2);
    double p[3][4];
    for (int i = 0; i < 4; ++i) {
      Rgb c = src.pixel(std::clamp(ix - 1 + i, a.x1, a.x2), y);
      p[0][i] = c.r;
      p[1][i] = c.g;
      p[2][i] = c.b;
    }
    for (int k = 0; k < 3; ++k) rows[k][j] = catmullRom(p[k][0], p[k][1], p[k][2], p[k][3], tx);
  }
  double out[3];
  for (int k = 0; k < 3; ++k)
    out[k] = catmullRom(rows[k][0], rows[k][1], rows[k][2], rows[k][3], ty);
  return {toComponent(out[0]), toComponent(out[1]), toComponent(out[2])};
}

Area ordered(Area a) {
  if (a.x1 > a.x2) std::swap(a.x1, a.x2);
  if (a.y1 > a.y2) std::swap(a.y1, a.y2);
  return a;
}

// An area wholly outside the bitmap comes back with its corners crossed, which callers treat as
// empty.
Area clipped(Area a, const Bitmap& b) {
  a = ordered(a);
  return {std::max(a.x1, 0), std::max(a.y1, 0), std::min(a.x2, b.width() - 1),
          std::min(a.y2, b.height() - 1)};
}
}  // namespace

void scaleInto(const Bitmap& src, Bitmap& dst, int32_t intens, bool sample, bool nprop) {
  if (&src == &dst || src.width() < 1 || dst.width() < 1) return;
  int32_t w = dst.width(), h = dst.height();
  if (!nprop) {
    // The smaller factor fits both sides: 400 by 200 into 100 by 100 gives 100 by 50.
    const double f = std::min(double(w) / src.width(), double(h) / src.height());
    w = std::max(1, int32_t(std::lround(src.width() * f)));
    h = std::max(1, int32_t(std::lround(src.height() * f)));
  }
  for (int32_t y = 0; y < h; ++y) {
    // 64-bit products avoid overflow. Shrinking 10 rows to 4, row 1 covers source rows 2 to 4;
    // when enlarging, the maximum keeps the block one row high.
    const int32_t y0 = int32_t(int64_t(y) * src.height() / h);
    const int32_t y1 = std::max(y0 + 1, int32_t(int64_t(y + 1) * src.height() / h));
    for (int32_t x = 0; x < w; ++x) {
      const int32_t x0 = int32_t(int64_t(x) * src.width() / w);
      const int32_t x1 = std::max(x0 + 1, int32_t(int64_t(x + 1) * src.width() / w));
      Rgb c = sample ? src.pixel(x0, y0) : average(src, x0, y0, x1, y1);
      dst.setPixel(x, y, brighter(c, intens));
    }
  }
}

void scaleBicubic(const Bitmap& src, Area from, Bitmap& dst, Area to) {
  if (&src == &dst || src.width() < 1 || dst.width() < 1) return;
  from = clipped(from, src);
  to = ordered(to);
  if (from.x1 > from.x2 || from.y1 > from.y2) return;
  const Area target = clipped(to, dst);
  // Measured on the unclipped target, so a part beyond dst is cut off instead of squeezing the
  // picture.
  const double sx = double(from.x2 - from.x1 + 1) / (to.x2 - to.x1 + 1);
  const double sy = double(from.y2 - from.y1 + 1) / (to.y2 - to.y1 + 1);
  for (int32_t y = target.y1; y <= target.y2; ++y)
    for (int32_t x = target.x1; x <= target.x2; ++x) {
      // The halves align pixel centres: shrinking 10 columns to 5, target column 0 samples at 0.5,
      // midway between the first two.
      const double fx = from.x1 + (x - to.x1 + 0.5) * sx - 0.5;
      const double fy = from.y1 + (y - to.y1 + 0.5) * sy - 0.5;
      dst.setPixel(x, y, bicubicAt(src, from, fx, fy));
    }
}

}  // namespace hexaform
