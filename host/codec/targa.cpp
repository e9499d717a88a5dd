// Targa: written uncompressed from the top row, grey (type 3) or BGR(A) (type 2); read also
// run-length encoded (types 10 and 11) and in either row order.
#include "codecs.h"
#include "little_endian.h"

namespace hexaform::codec {

namespace {

constexpr std::size_t kHeader = 18;
constexpr std::uint8_t kTopLeft = 0x20;

struct TargaLayout {
  int type = 0, bytesPerPixel = 0;
  bool topDown = false, alpha = false;
  std::size_t pixelsAt = 0;
};

bool readLayout(std::span<const std::uint8_t> f, Decoded& d, TargaLayout& l) {
  if (f.size() < kHeader || f[1] != 0) return false;  // colour-mapped files are not read
  l.type = f[2];
  const bool grey = l.type == 3 || l.type == 11;
  const bool colour = l.type == 2 || l.type == 10;
  const int bits = f[16];
  if (!(grey && bits == 8) && !(colour && (bits == 24 || bits == 32))) return false;
  l.bytesPerPixel = bits / 8;
  l.alpha = bits == 32 && (f[17] & 0x0F) != 0;
  l.topDown = (f[17] & kTopLeft) != 0;
  l.pixelsAt = kHeader + f[0];
  d.width = int(get16(f, 12));
  d.height = int(get16(f, 14));
  d.channels = grey ? 1 : l.alpha ? 4 : 3;
  d.alphaAt = l.alpha ? 3 : -1;
  // Enough bytes for the pixels (runs at their longest) before they are allocated.
  const std::size_t count = std::size_t(d.width) * d.height, size = std::size_t(l.bytesPerPixel);
  const std::size_t least = l.type >= 9 ? (count + 127) / 128 * (1 + size) : count * size;
  return l.pixelsAt <= f.size() && f.size() - l.pixelsAt >= least;
}

// One stored pixel (BGR(A) or grey) into the decoded components.
void storePixel(const std::uint8_t* src, const TargaLayout& l, std::uint8_t* dst) {
  if (l.bytesPerPixel == 1) {
    dst[0] = src[0];
    return;
  }
  dst[0] = src[2];
  dst[1] = src[1];
  dst[2] = src[0];
  if (l.alpha) dst[3] = src[3];
}

// The pixels in stored order, unpacking runs where the type has them; false when cut short.
bool readPixels(std::span<const std::uint8_t> f, const TargaLayout& l, Decoded& d) {
  const std::size_t count = std::size_t(d.width) * d.height, size = std::size_t(l.bytesPerPixel);
  const bool runs = l.type >= 9;
  std::size_t at = l.pixelsAt, done = 0;
  while (done < count) {
    std::size_t length = 1;
    bool repeat = false;
    if (runs) {
      if (at >= f.size()) return false;
      repeat = (f[at] & 0x80) != 0;
      length = std::size_t(f[at] & 0x7F) + 1;
      ++at;
      if (done + length > count) return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
      if (at + size > f.size()) return false;
      const std::size_t x = (done + i) % d.width, y = (done + i) / d.width;
      const std::size_t row = l.topDown ? y : std::size_t(d.height) - 1 - y;
      storePixel(&f[at], l, &d.pixels[(row * d.width + x) * d.channels]);
      if (!repeat || i + 1 == length) at += size;
    }
    done += length;
  }
  return true;
}

}  // namespace

std::string encodeTarga(const PixelsView<std::uint8_t>& pixels, Bytes& out) {
  if (pixels.width > 0xFFFF || pixels.height > 0xFFFF) return "Targa: the image is too large";
  const bool grey = pixels.channels <= 2;
  const bool alpha = pixels.channels == 4;
  out.assign({0, 0, std::uint8_t(grey ? 3 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0});
  put16(out, std::uint32_t(pixels.width));
  put16(out, std::uint32_t(pixels.height));
  out.push_back(std::uint8_t(grey ? 8 : alpha ? 32 : 24));
  out.push_back(std::uint8_t(kTopLeft | (alpha ? 8 : 0)));
  out.reserve(out.size() + std::size_t(pixels.width) * pixels.height * (grey ? 1 : 4));
  for (int y = 0; y < pixels.height; ++y) {
    const std::uint8_t* p = pixels.row(y);
    for (int x = 0; x < pixels.width; ++x, p += pixels.stride) {
      if (grey) {
        out.push_back(p[0]);
        continue;
      }
      out.insert(out.end(), {p[2], p[1], p[0]});
      if (alpha) out.push_back(p[3]);
    }
  }
  return {};
}

Decoded decodeTarga(std::span<const std::uint8_t> file) { return decodeLaidOut<TargaLayout>(file); }

}  // namespace hexaform::codec
