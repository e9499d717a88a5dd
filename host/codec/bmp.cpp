// BMP: written as 24-bit BGR rows (8-bit with a grey palette for grey), bottom row first; read
// uncompressed 8-bit palette, 24-bit and 32-bit files in either row order. BMP keeps no alpha.
#include "codecs.h"
#include "little_endian.h"

namespace hexaform::codec {

namespace {

constexpr std::uint32_t kFileHeader = 14, kInfoHeader = 40;

// Rows are stored in multiples of four bytes: three 24-bit pixels take 9 bytes and are padded to
// 12.
std::size_t paddedRow(std::size_t bytes) { return (bytes + 3) & ~std::size_t(3); }

struct BmpLayout {
  int bits = 0;
  bool topDown = false;
  std::size_t pixelsAt = 0, paletteAt = 0, paletteSize = 0;
};

bool readLayout(std::span<const std::uint8_t> f, Decoded& d, BmpLayout& l) {
  if (f.size() < kFileHeader + kInfoHeader || f[0] != 'B' || f[1] != 'M') return false;
  const std::uint32_t info = get32(f, 14);
  if (info < kInfoHeader || kFileHeader + info > f.size()) return false;
  const std::int32_t width = std::int32_t(get32(f, 18)), height = std::int32_t(get32(f, 22));
  l.bits = int(get16(f, 28));
  const std::uint32_t compression = get32(f, 30);
  // Uncompressed, or 32-bit fields in the usual places.
  if (compression != 0 && !(compression == 3 && l.bits == 32)) return false;
  if (l.bits != 8 && l.bits != 24 && l.bits != 32) return false;
  // A negative height marks rows stored top first. INT32_MIN is refused because its negation does
  // not fit an int32.
  if (width <= 0 || height == 0 || height == INT32_MIN) return false;
  l.topDown = height < 0;
  d.width = width;
  d.height = height < 0 ? -height : height;
  d.channels = 3;
  l.pixelsAt = get32(f, 10);
  // With compression 3 and a 40-byte info header, three 4-byte colour masks follow the header,
  // hence 12 more bytes: 14 + 40 + 12 = 66. Such files have 32 bits and no palette, so this only
  // makes the size check below cover the masks.
  l.paletteAt = kFileHeader + info + (compression == 3 && info == kInfoHeader ? 12 : 0);
  const std::uint32_t used = get32(f, 46);
  // A count of 0 means the full 256 entries, and larger counts are cut to what an 8-bit index can
  // reach.
  l.paletteSize = l.bits == 8 ? (used == 0 || used > 256 ? 256 : used) : 0;
  // The rows must be in the file before their pixels are allocated.
  const std::size_t stored = paddedRow(std::size_t(d.width) * (l.bits / 8));
  // Dividing the bytes left by the row size counts the whole rows present: a 10 by 10 24-bit image
  // has 32-byte rows and needs 320 bytes from pixelsAt on. Checking pixelsAt first keeps the
  // subtraction from wrapping.
  return l.paletteAt + 4 * l.paletteSize <= f.size() && l.pixelsAt <= f.size() &&
         (f.size() - l.pixelsAt) / stored >= std::size_t(d.height);
}

bool readPixels(std::span<const std::uint8_t> f, const BmpLayout& l, Decoded& d) {
  const std::size_t stored = paddedRow(std::size_t(d.width) * (l.bits / 8));
  for (int y = 0; y < d.height; ++y) {
    const std::uint8_t* src =
        &f[l.pixelsAt + stored * std::size_t(l.topDown ? y : d.height - 1 - y)];
    std::uint8_t* dst = &d.pixels[std::size_t(y) * rowBytes(d)];
    for (int x = 0; x < d.width; ++x, dst += 3) {
      // Only paletteSize entries were checked to lie in the file, so a higher index is refused
      // before it is used.
      if (l.bits == 8 && src[x] >= l.paletteSize) return false;
      // Palette entries are four bytes, blue first like the pixels, so one swap below serves both.
      const std::uint8_t* bgr = l.bits == 8 ? &f[l.paletteAt + 4 * std::size_t(src[x])]
                                            : &src[std::size_t(x) * (l.bits / 8)];
      dst[0] = bgr[2];
      dst[1] = bgr[1];
      dst[2] = bgr[0];
    }
  }
  return true;
}

}  // namespace

std::string encodeBmp(const PixelsView<std::uint8_t>& pixels, Bytes& out) {
  const bool grey = pixels.channels <= 2;
  const std::size_t row = paddedRow(std::size_t(pixels.width) * (grey ? 1 : 3));
  const std::size_t palette = grey ? 256 * 4 : 0;
  const std::size_t total = kFileHeader + kInfoHeader + palette + row * pixels.height;
  if (total > 0xFFFFFFFFu) return "BMP: the image is too large";
  out.clear();
  out.reserve(total);
  out.insert(out.end(), {'B', 'M'});
  put32(out, std::uint32_t(total));
  put32(out, 0);
  put32(out, std::uint32_t(kFileHeader + kInfoHeader + palette));
  put32(out, kInfoHeader);
  put32(out, std::uint32_t(pixels.width));
  put32(out, std::uint32_t(pixels.height));
  put16(out, 1);
  put16(out, grey ? 8 : 24);
  for (std::uint32_t v :
       {0u, std::uint32_t(row * pixels.height), 2835u, 2835u, grey ? 256u : 0u, 0u})
    put32(out, v);
  for (std::size_t i = 0; i < palette / 4; ++i)
    out.insert(out.end(), {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0});
  for (int y = pixels.height - 1; y >= 0; --y) {
    const std::uint8_t* p = pixels.row(y);
    const std::size_t start = out.size();
    for (int x = 0; x < pixels.width; ++x, p += pixels.stride) {
      if (grey)
        out.push_back(p[0]);
      else
        out.insert(out.end(), {p[2], p[1], p[0]});
    }
    // Zero bytes pad the row to the size counted in total; a 24-bit row of 3 pixels gets 3 of
    // them.
    out.resize(start + row, 0);
  }
  return {};
}

Decoded decodeBmp(std::span<const std::uint8_t> file) { return decodeLaidOut<BmpLayout>(file); }

}  // namespace hexaform::codec
