/*
 * Turns image files into textures and samples them in linear light. decodeTexture tells the
 * format, has the codec decode the file and spreads the pixels to RGBA; the constructor then
 * halves the picture again and again down to 1 x 1. sample blends four texels within a level and,
 * between two levels, both results. One flag says whether a texture's colours are sRGB-encoded,
 * while alpha is linear in either case.
 */
#include "texture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>

#include "codec/codecs.h"

namespace hexaform::scene {

namespace {

float srgbToLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float linearToSrgb(float c) {
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Every byte's linear value, for sRGB-encoded and for linear components.
struct ByteTables {
  // A byte has 256 values, so the power function runs once for each of them and not for each texel
  // read.
  std::array<float, 256> srgb, linear;
  ByteTables() {
    for (int i = 0; i < 256; ++i) {
      linear[i] = float(i) / 255.0f;
      srgb[i] = srgbToLinear(linear[i]);
    }
  }
};

const ByteTables& tables() {
  // Built at the first call; the language runs the initialiser once even when several threads
  // arrive together.
  static const ByteTables t;
  return t;
}

// The next level down: each texel the mean of up to 2 x 2 of the one above, in linear light.
Texture::Level halved(const Texture::Level& above, bool srgb) {
  Texture::Level level;
  level.width = std::max(1, above.width / 2);
  level.height = std::max(1, above.height / 2);
  level.rgba.resize(size_t(level.width) * level.height * 4);
  // The mean is taken of light and not of encoded bytes, which would come out too dark: black and
  // white average to 0.5, which is about 0.735 once encoded.
  const auto& colour = srgb ? tables().srgb : tables().linear;
  for (int y = 0; y < level.height; ++y)
    for (int x = 0; x < level.width; ++x) {
      float sum[4] = {0, 0, 0, 0};
      int count = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          // The limit matters where a side is already 1: the second step then reads the same texel
          // again, and the mean stays right because it counts twice.
          const int sx = std::min(2 * x + dx, above.width - 1);
          const int sy = std::min(2 * y + dy, above.height - 1);
          const uint8_t* t = &above.rgba[(size_t(sy) * above.width + sx) * 4];
          for (int c = 0; c < 3; ++c) sum[c] += colour[t[c]];
          sum[3] += tables().linear[t[3]];
          ++count;
        }
      uint8_t* out = &level.rgba[(size_t(y) * level.width + x) * 4];
      for (int c = 0; c < 3; ++c) {
        const float mean = sum[c] / float(count);
        out[c] = codec::unitToByte(srgb ? linearToSrgb(mean) : mean);
      }
      out[3] = codec::unitToByte(sum[3] / float(count));
    }
  return level;
}

bool startsWith(std::span<const uint8_t> file, std::string_view magic) {
  // The length is compared first, so that memcmp does not read past the end of a short file.
  return file.size() >= magic.size() && std::memcmp(file.data(), magic.data(), magic.size()) == 0;
}

// The file's first bytes are asked before the hint, which may be wrong. Targa has no signature at
// its start, so only the hint can tell it, either as a bare extension or as a file name.
std::optional<codec::Format> formatOf(std::span<const uint8_t> file, std::string_view hint) {
  using codec::Format;
  if (startsWith(file, "\x89PNG")) return Format::Png;
  if (startsWith(file, "\xFF\xD8\xFF")) return Format::Jpeg;
  if (startsWith(file, "II*") || startsWith(file, "MM\0*")) return Format::Tiff;
  if (startsWith(file, "v/1\x01")) return Format::Exr;
  if (startsWith(file, "#?")) return Format::Hdr;
  if (startsWith(file, "BM")) return Format::Bmp;
  std::string lower(hint);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "tga" || lower.ends_with(".tga")) return Format::Targa;
  return std::nullopt;
}

// Any decoded picture as RGBA: grey spread to the three colours, opaque without alpha.
Texture::Level rgbaOf(const codec::Decoded& d) {
  Texture::Level level{d.width, d.height, {}};
  level.rgba.resize(size_t(d.width) * d.height * 4);
  // Alpha is one of the channels, so grey with alpha has a single colour: with alpha at 1, the
  // pixel (90, 128) becomes (90, 90, 90, 128).
  const int colours = d.alphaAt >= 0 ? d.channels - 1 : d.channels;
  for (size_t i = 0; i < size_t(d.width) * d.height; ++i) {
    const uint8_t* in = &d.pixels[i * d.channels];
    uint8_t* out = &level.rgba[i * 4];
    for (int c = 0; c < 3; ++c) out[c] = in[colours >= 3 ? c : 0];
    out[3] = d.alphaAt >= 0 ? in[d.alphaAt] : 255;
  }
  return level;
}

int wrap(int i, int size) {
  // The remainder takes the sign of i: for a size of 4, -1 gives -1 and then 3, the last texel, so
  // the image repeats in both directions.
  const int r = i % size;
  return r < 0 ? r + size : r;
}

}  // namespace

Texture::Texture(Level full, bool srgb) : srgb_(srgb) {
  levels_.push_back(std::move(full));
  // A picture of 8 x 2 is followed by 4 x 1, 2 x 1 and 1 x 1. Each new level is complete before
  // push_back may move the others.
  while (levels_.back().width > 1 || levels_.back().height > 1)
    levels_.push_back(halved(levels_.back(), srgb));
}

size_t Texture::bytes() const {
  size_t total = 0;
  for (const Level& level : levels_) total += level.rgba.size();
  return total;
}

Rgba Texture::texel(const Level& level, int x, int y) const {
  const uint8_t* t =
      &level.rgba[(size_t(wrap(y, level.height)) * level.width + wrap(x, level.width)) * 4];
  const auto& colour = srgb_ ? tables().srgb : tables().linear;
  return {colour[t[0]], colour[t[1]], colour[t[2]], tables().linear[t[3]]};
}

Rgba Texture::bilinear(const Level& level, float u, float v) const {
  // Texel centres at half-integers; rows run from the top, v from the bottom.
  const float x = (u - std::floor(u)) * float(level.width) - 0.5f;
  // In a level of two rows, v = 0.25 gives 0.75 * 2 - 0.5 = 1, the centre of the bottom row; v = 0
  // gives 1.5, an even blend of the bottom row and, wrapped round, the top one.
  const float y = (1.0f - (v - std::floor(v))) * float(level.height) - 0.5f;
  // x can be as low as -0.5, where a plain cast would give 0; floor gives -1, and texel wraps it.
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const float fx = x - float(x0), fy = y - float(y0);
  const Rgba a = texel(level, x0, y0), b = texel(level, x0 + 1, y0);
  const Rgba c = texel(level, x0, y0 + 1), d = texel(level, x0 + 1, y0 + 1);
  Rgba out;
  for (int k = 0; k < 4; ++k)
    out[k] = (a[k] * (1 - fx) + b[k] * fx) * (1 - fy) + (c[k] * (1 - fx) + d[k] * fx) * fy;
  return out;
}

Rgba Texture::sample(float u, float v, float lod) const {
  // Converting a NaN or an infinity to int is undefined, so such coordinates are replaced before
  // bilinear sees them.
  if (!std::isfinite(u) || !std::isfinite(v)) u = v = 0;
  const float top = float(levels_.size() - 1);
  const float at = std::isfinite(lod) ? std::clamp(lod, 0.0f, top) : 0.0f;
  const int lower = int(at);
  // A lod of 1.25 takes three quarters of level 1 and one quarter of level 2.
  const float blend = at - float(lower);
  const Rgba fine = bilinear(levels_[lower], u, v);
  if (blend == 0 || lower + 1 >= int(levels_.size())) return fine;
  const Rgba coarse = bilinear(levels_[lower + 1], u, v);
  Rgba out;
  for (int k = 0; k < 4; ++k) out[k] = fine[k] * (1 - blend) + coarse[k] * blend;
  return out;
}

std::shared_ptr<const Texture> decodeTexture(std::span<const uint8_t> file, std::string_view hint,
                                             bool srgb, std::string& error) {
  const std::optional<codec::Format> format = formatOf(file, hint);
  // The comma sets the error first and then returns null. On success `error` is left as it was.
  if (!format) return error = "not an image format the host reads", nullptr;
  const codec::Decoded decoded = codec::decode(*format, file);
  if (decoded.status != codec::Decoded::Status::Ok)
    return error = decoded.status == codec::Decoded::Status::TooLarge ? "image too large"
                                                                      : "damaged image",
           nullptr;
  return std::make_shared<const Texture>(rgbaOf(decoded), srgb);
}

}  // namespace hexaform::scene
