// PNG: written on zlib directly, so that stripes of rows are filtered and compressed side by side
// (each a raw deflate stream that ends on a byte boundary, primed with the rows before it, their
// checksums combined); read through libpng.
#include <png.h>
#include <tbb/parallel_for.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "codecs.h"

namespace hexaform::codec {

namespace {

// A stripe holds at most kMaxStripeBytes of filtered rows, so that what is alive at once stays
// small, and at least kMinStripeBytes, below which restarting the stream costs more than it
// gains; between the two, a picture is cut into kStripes. The cut never depends on the threads
// there are, so that a picture gives the same file on any machine.
constexpr std::size_t kMaxStripeBytes = 256 * 1024;
constexpr std::size_t kMinStripeBytes = 16 * 1024;
constexpr std::size_t kStripes = 16;
constexpr std::size_t kWindow = 32 * 1024;

void putBig32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void putChunk(Bytes& out, const char type[4], std::span<const std::uint8_t> data) {
  putBig32(out, std::uint32_t(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  putBig32(out, std::uint32_t(crc32(0, &out[start], uInt(out.size() - start))));
}

int colorTypeFor(int channels) {
  constexpr std::array<int, 4> types = {0, 4, 2, 6};  // grey, grey + alpha, RGB, RGBA
  return types[std::size_t(channels - 1)];
}

// Rows as PNG stores them, one after another from a first row: a filter byte, then each byte
// less its neighbour to the left (Sub) or above (Up).
class RowFilter {
 public:
  RowFilter(const PixelRows& pixels, PngCompression::Filter filter, int first)
      : pixels_(pixels),
        filter_(filter),
        y_(first),
        packed_(rowBytes()),
        above_(rowBytes(), 0),
        out_(rowBytes() + 1) {
    if (filter == PngCompression::Filter::Up && first > 0) pack(first - 1, above_);
  }

  // The next row, filtered; valid until the next call.
  std::span<std::uint8_t> next() {
    pack(y_++, packed_);
    const std::size_t bpp = std::size_t(pixels_.channels);
    out_[0] = std::uint8_t(filter_);
    for (std::size_t i = 0; i < packed_.size(); ++i) {
      const std::uint8_t before = filter_ == PngCompression::Filter::Up ? above_[i]
                                  : i >= bpp                            ? packed_[i - bpp]
                                                                        : 0;
      out_[i + 1] = std::uint8_t(packed_[i] - before);
    }
    std::swap(packed_, above_);
    return out_;
  }

 private:
  std::size_t rowBytes() const { return std::size_t(pixels_.width) * pixels_.channels; }
  void pack(int y, Bytes& into) const { pixels_.row(y, into.data()); }

  const PixelRows& pixels_;
  PngCompression::Filter filter_;
  int y_;
  Bytes packed_, above_, out_;
};

int rowsPerStripe(std::size_t filteredRowBytes, int height) {
  const std::size_t all = filteredRowBytes * std::size_t(height);
  const std::size_t bytes = std::clamp(all / kStripes, kMinStripeBytes, kMaxStripeBytes);
  return int(std::max<std::size_t>(1, bytes / filteredRowBytes));
}

struct Stripe {
  Bytes compressed;
  std::size_t length = 0;  // of its filtered rows
  uLong adler = 0;
  bool ok = false;
};

// Deflates all of `input` with `flush` onto `out`, which holds the z.total_out bytes so far and
// room beyond them; it doubles when full.
bool deflateGrowing(z_stream& z, std::span<std::uint8_t> input, int flush, Bytes& out) {
  z.next_in = input.data();
  z.avail_in = uInt(input.size());
  for (;;) {
    if (out.size() == z.total_out) out.resize(out.size() * 2);
    z.next_out = out.data() + z.total_out;
    z.avail_out = uInt(out.size() - z.total_out);
    const int result = deflate(&z, flush);
    if (result == Z_STREAM_ERROR) return false;
    if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_out > 0) return z.avail_in == 0;
  }
}

// Primes `z` with the filtered bytes of the rows before `first`, as many as fill the window,
// filtered again here so that no stripe waits for another.
void primeWithWindowBefore(z_stream& z, const PixelRows& pixels, int first,
                           PngCompression::Filter filter) {
  const std::size_t rowBytes = std::size_t(pixels.width) * pixels.channels + 1;
  const int from = std::max(0, first - int((kWindow + rowBytes - 1) / rowBytes));
  RowFilter rows(pixels, filter, from);
  Bytes window;
  for (int y = from; y < first; ++y) {
    const std::span<std::uint8_t> row = rows.next();
    window.insert(window.end(), row.begin(), row.end());
  }
  const std::size_t primed = std::min(kWindow, window.size());
  if (primed > 0) deflateSetDictionary(&z, window.data() + window.size() - primed, uInt(primed));
}

// Rows `first` to `end` as raw deflate, primed with the window before them and ended with a sync
// flush or, for the last, the final block. They are filtered a row at a time as deflate takes
// them, so a stripe's filtered rows are never held whole.
Stripe compressStripe(const PixelRows& pixels, int first, int end, PngCompression compression) {
  Stripe s;
  z_stream z{};
  if (deflateInit2(&z, compression.level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return s;
  primeWithWindowBefore(z, pixels, first, compression.filter);
  const std::size_t rowBytes = std::size_t(pixels.width) * pixels.channels + 1;
  s.length = rowBytes * std::size_t(end - first);
  s.compressed.resize(s.length / 16 + 64);
  s.adler = adler32(0, nullptr, 0);
  RowFilter rows(pixels, compression.filter, first);
  s.ok = true;
  for (int y = first; y < end && s.ok; ++y) {
    const std::span<std::uint8_t> row = rows.next();
    s.adler = adler32(s.adler, row.data(), uInt(row.size()));
    const int flush = y + 1 < end ? Z_NO_FLUSH : end == pixels.height ? Z_FINISH : Z_SYNC_FLUSH;
    s.ok = deflateGrowing(z, row, flush, s.compressed);
  }
  s.compressed.resize(z.total_out);
  s.compressed.shrink_to_fit();
  deflateEnd(&z);
  return s;
}

// The zlib stream of all rows: header, the stripes in order, the combined Adler-32.
bool compressRows(const PixelRows& pixels, PngCompression compression, Bytes& zlib) {
  const std::size_t rowBytes = std::size_t(pixels.width) * pixels.channels + 1;
  const int perStripe = rowsPerStripe(rowBytes, pixels.height);
  const int stripes = (pixels.height + perStripe - 1) / perStripe;
  std::vector<Stripe> parts(static_cast<std::size_t>(stripes));
  tbb::parallel_for(0, stripes, [&](int i) {
    const int first = i * perStripe;
    parts[std::size_t(i)] =
        compressStripe(pixels, first, std::min(pixels.height, first + perStripe), compression);
  });
  zlib = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary; the check bits make it 31k
  uLong adler = 1;
  for (const Stripe& s : parts) {
    if (!s.ok) return false;
    zlib.insert(zlib.end(), s.compressed.begin(), s.compressed.end());
    adler = adler32_combine(adler, s.adler, z_off_t(s.length));
  }
  putBig32(zlib, std::uint32_t(adler));
  return true;
}

}  // namespace

std::string encodePng(const PixelsView<std::uint8_t>& pixels, Bytes& out,
                      PngCompression compression) {
  const std::size_t bpp = std::size_t(std::max(0, pixels.channels));
  const PixelRows rows{pixels.width, pixels.height, pixels.channels,
                       [&pixels, bpp](int y, std::uint8_t* into) {
                         const std::uint8_t* p = pixels.row(y);
                         for (int x = 0; x < pixels.width; ++x, p += pixels.stride, into += bpp)
                           std::memcpy(into, p, bpp);
                       }};
  return encodePngRows(rows, out, compression);
}

std::string encodePngRows(const PixelRows& pixels, Bytes& out, PngCompression compression) {
  if (pixels.width < 1 || pixels.height < 1 || pixels.channels < 1 || pixels.channels > 4)
    return "PNG: no image of that layout";
  Bytes zlib;
  if (!compressRows(pixels, compression, zlib)) return "PNG: the rows cannot be compressed";
  Bytes header;
  putBig32(header, std::uint32_t(pixels.width));
  putBig32(header, std::uint32_t(pixels.height));
  header.insert(header.end(), {8, std::uint8_t(colorTypeFor(pixels.channels)), 0, 0, 0});
  out.assign({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
  putChunk(out, "IHDR", header);
  // Chunks are limited to 2^31 - 1 bytes.
  constexpr std::size_t kChunk = std::size_t(1) << 30;
  for (std::size_t at = 0; at < zlib.size(); at += kChunk)
    putChunk(out, "IDAT", std::span(zlib).subspan(at, std::min(kChunk, zlib.size() - at)));
  putChunk(out, "IEND", {});
  return {};
}

Decoded decodePng(std::span<const std::uint8_t> file) {
  Decoded d;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return d;
  const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  const bool colour = (image.format & PNG_FORMAT_FLAG_COLOR) != 0;
  image.format = colour ? (alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB)
                        : (alpha ? PNG_FORMAT_GA : PNG_FORMAT_GRAY);
  d.width = int(image.width);
  d.height = int(image.height);
  d.channels = int(PNG_IMAGE_SAMPLE_CHANNELS(image.format));
  d.alphaAt = alpha ? d.channels - 1 : -1;
  if (!allocatePixels(d)) {
    png_image_free(&image);
    return d;
  }
  if (!png_image_finish_read(&image, nullptr, d.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return Decoded{};
  }
  d.status = Decoded::Status::Ok;
  return d;
}

// Walks the chunks from the signature on: the file is whole when the IEND chunk ends it exactly.
bool pngEndsAtItsMarker(std::span<const std::uint8_t> file) {
  constexpr std::size_t kSignature = 8, kFrame = 12;  // length, type and CRC around the data
  std::size_t at = kSignature;
  while (at + kFrame <= file.size()) {
    const std::uint32_t length = std::uint32_t(file[at]) << 24 | std::uint32_t(file[at + 1]) << 16 |
                                 std::uint32_t(file[at + 2]) << 8 | file[at + 3];
    const bool end = std::memcmp(&file[at + 4], "IEND", 4) == 0;
    if (length > file.size() - at - kFrame) return false;
    at += kFrame + length;
    if (end) return at == file.size();
  }
  return false;
}

}  // namespace hexaform::codec
