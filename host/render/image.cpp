#include "image.h"

#include <algorithm>
#include <cmath>

namespace hexaform::render {

float linearToSrgb(float linear) {
  const float c = std::clamp(linear, 0.0f, 1.0f);
  return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

namespace {

std::uint8_t toByte(float unit) {
  return std::uint8_t(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<std::uint8_t> Image::toSrgb8() const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(pixels_.size() * 4);
  for (const Rgba& p : pixels_) {
    bytes.push_back(toByte(linearToSrgb(p.r)));
    bytes.push_back(toByte(linearToSrgb(p.g)));
    bytes.push_back(toByte(linearToSrgb(p.b)));
    bytes.push_back(toByte(p.a));
  }
  return bytes;
}

}  // namespace hexaform::render
