// A model's texture: decoded once through the host's codecs and shared by every mesh, render
// and camera that shows it. Kept as 8-bit RGBA with its mip-map levels, so that a texture costs
// a third more than its decoded size; colour textures stay sRGB-encoded and are decoded to
// linear light when sampled.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hexaform::scene {

using Rgba = std::array<float, 4>;  // linear, alpha unassociated

class Texture {
 public:
  struct Level {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
  };
  // Levels from the full picture (rows from the top) down to one texel; `srgb` for colour.
  Texture(Level full, bool srgb);
  // Levels made so already (a texture handed over whole); at least one.
  Texture(std::vector<Level> levels, bool srgb) : levels_(std::move(levels)), srgb_(srgb) {}

  const std::vector<Level>& levels() const { return levels_; }
  bool srgb() const { return srgb_; }

  int width() const { return levels_[0].width; }
  int height() const { return levels_[0].height; }
  size_t bytes() const;

  // The colour at (u, v), repeating beyond 0..1 (v up, 0 at the bottom row), filtered
  // trilinearly for a footprint of 2^lod texels of the full picture.
  Rgba sample(float u, float v, float lod) const;

 private:
  Rgba texel(const Level& level, int x, int y) const;
  Rgba bilinear(const Level& level, float u, float v) const;

  std::vector<Level> levels_;
  bool srgb_;
};

// The picture of an image file (PNG, JPEG, TIFF, Targa, BMP, EXR, HDR: by its first bytes, or
// by `hint`, an extension like "tga", for the formats that have no signature). Null, with error
// set, for a file the codecs refuse.
std::shared_ptr<const Texture> decodeTexture(std::span<const std::uint8_t> file,
                                             std::string_view hint, bool srgb, std::string& error);

}  // namespace hexaform::scene
