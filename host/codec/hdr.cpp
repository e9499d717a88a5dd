// Radiance HDR: RGBE pixels, written flat from the top row; read flat or with the run-length
// scanlines most writers use. Only the usual orientation ("-Y height +X width") is read.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "codecs.h"

namespace hexaform::codec {

namespace {

// Writes one pixel as three mantissas sharing the exponent of the largest component. For 1.0, 0.5,
// 0.25 frexp gives 0.5 and exponent 1, so scale is 128 and the bytes are 128, 64, 32, 129.
void putRgbe(const float* rgb, int channels, Bytes& out) {
  const float r = rgb[0], g = channels >= 3 ? rgb[1] : rgb[0], b = channels >= 3 ? rgb[2] : rgb[0];
  const float largest = std::max({r, g, b, 0.0f});
  // Negated so that a NaN maximum also lands here; the 0 in the maximum sends pixels with only
  // negative components the same way.
  if (!(largest >= 1e-32f) || !std::isfinite(largest)) {
    out.insert(out.end(), {0, 0, 0, 0});
    return;
  }
  int exponent = 0;
  const float scale = std::frexp(largest, &exponent) * 256.0f / largest;
  auto part = [&](float v) { return std::uint8_t(std::max(0.0f, v) * scale); };
  out.insert(out.end(), {part(r), part(g), part(b), std::uint8_t(exponent + 128)});
}

// The header's lines up to the empty one, then the resolution line; where the pixels start.
bool readHeader(std::span<const std::uint8_t> f, Decoded& d, std::size_t& at) {
  const std::string_view text(reinterpret_cast<const char*>(f.data()),
                              std::min<std::size_t>(f.size(), 64 * 1024));
  if (text.substr(0, 2) != "#?") return false;
  const std::size_t blank = text.find("\n\n");
  if (blank == std::string_view::npos) return false;
  const std::size_t resolutionEnd = text.find('\n', blank + 2);
  if (resolutionEnd == std::string_view::npos) return false;
  const std::string resolution(text.substr(blank + 2, resolutionEnd - blank - 2));
  if (text.substr(0, blank).find("FORMAT=32-bit_rle_xyze") != std::string_view::npos) return false;
  int height = 0, width = 0;
  char tail = 0;
  // The %c is there to fail: exactly 2 conversions means nothing follows the width, not even a
  // carriage return.
  if (std::sscanf(resolution.c_str(), "-Y %d +X %d%c", &height, &width, &tail) != 2) return false;
  d.width = width;
  d.height = height;
  d.channels = 3;
  at = resolutionEnd + 1;
  // Scanlines need at least two bytes per component and run of 128 before they are allocated.
  const std::size_t least = std::size_t(height) * 8 * ((std::size_t(width) + 127) / 128);
  return width > 0 && height > 0 && f.size() - at >= least;
}

// One scanline of RGBE quadruples, run-length encoded per component or flat.
bool readScanline(std::span<const std::uint8_t> f, std::size_t& at, int width, std::uint8_t* rgbe) {
  const std::size_t need = std::size_t(width) * 4;
  // A run-length row opens with 2, 2 and its width in two bytes, high first: 2 2 3 32 announces 3
  // * 256 + 32 = 800 pixels. Rows that do not match are read as flat.
  const bool runs = width >= 8 && width < 0x8000 && at + 4 <= f.size() && f[at] == 2 &&
                    f[at + 1] == 2 && (f[at + 2] & 0x80) == 0 &&
                    (std::size_t(f[at + 2]) << 8 | f[at + 3]) == std::size_t(width);
  if (!runs) {
    if (at + need > f.size()) return false;
    std::memcpy(rgbe, &f[at], need);
    at += need;
    return true;
  }
  at += 4;
  // Each component's bytes for the whole row come together, and are spread here to every fourth
  // byte of rgbe.
  for (int c = 0; c < 4; ++c)
    for (int x = 0; x < width;) {
      if (at >= f.size()) return false;
      // A count above 128 repeats the next byte count - 128 times, so 131 7 gives three 7s; a 3 is
      // followed by three literal bytes.
      const int count = f[at] > 128 ? f[at] - 128 : f[at];
      const bool repeat = f[at++] > 128;
      // A run must end within the row, or the copy below would write past rgbe.
      if (count == 0 || x + count > width || at + (repeat ? 1 : std::size_t(count)) > f.size())
        return false;
      for (int i = 0; i < count; ++i, ++x) rgbe[std::size_t(x) * 4 + c] = f[repeat ? at : at + i];
      at += repeat ? 1 : std::size_t(count);
    }
  return true;
}

}  // namespace

std::string encodeHdr(const PixelsView<float>& pixels, Bytes& out) {
  char header[128];
  const int n =
      std::snprintf(header, sizeof header, "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y %d +X %d\n",
                    pixels.height, pixels.width);
  out.assign(header, header + n);
  out.reserve(out.size() + std::size_t(pixels.width) * pixels.height * 4);
  for (int y = 0; y < pixels.height; ++y) {
    const float* p = pixels.row(y);
    // A non-black pixel has at least one mantissa of 128 or more, so a flat row cannot open with
    // 2, 2 and a byte below 128, which readScanline would take for a run-length row.
    for (int x = 0; x < pixels.width; ++x, p += pixels.stride) putRgbe(p, pixels.channels, out);
  }
  return {};
}

Decoded decodeHdr(std::span<const std::uint8_t> file) {
  Decoded d;
  std::size_t at = 0;
  if (!readHeader(file, d, at)) return Decoded{};
  if (!allocatePixels(d)) return d;
  Bytes rgbe(std::size_t(d.width) * 4);
  for (int y = 0; y < d.height; ++y) {
    if (!readScanline(file, at, d.width, rgbe.data())) return Decoded{};
    std::uint8_t* dst = &d.pixels[std::size_t(y) * rowBytes(d)];
    for (int x = 0; x < d.width; ++x) {
      const std::uint8_t* q = &rgbe[std::size_t(x) * 4];
      // Undoes putRgbe: 128 is the exponent's offset and 8 the mantissa's bits, so exponent byte
      // 129 gives 1/128. Half a step is added below to land mid-interval, and exponent byte 0
      // means black.
      const float scale = q[3] ? std::ldexp(1.0f, int(q[3]) - (128 + 8)) : 0.0f;
      for (int c = 0; c < 3; ++c) dst[x * 3 + c] = unitToByte((q[c] + 0.5f) * scale);
    }
  }
  d.status = Decoded::Status::Ok;
  return d;
}

}  // namespace hexaform::codec
