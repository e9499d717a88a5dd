// A rendered picture: linear-light RGBA in floats, rows from the top, alpha the share of a
// pixel's samples that hit a surface.
#pragma once

#include <cstdint>
#include <vector>

namespace hexaform::render {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height)
      : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }

  Rgba& at(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
  const Rgba& at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
  const std::vector<Rgba>& pixels() const { return pixels_; }

  // Four bytes per pixel (R, G, B, A), colour encoded with the sRGB transfer curve and alpha kept
  // linear; what 8-bit image files and 24-bit bitmaps take.
  std::vector<std::uint8_t> toSrgb8() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

// The sRGB transfer curve of one linear component, clamped to 0..1.
float linearToSrgb(float linear);

}  // namespace hexaform::render
