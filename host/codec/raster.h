// Pixels on their way into and out of image files: interleaved components, rows from the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace hexaform::codec {

using Bytes = std::vector<std::uint8_t>;

// A view of pixels someone else owns. `stride` components lead from one pixel to the next (at
// least `channels`); the first `channels` of them are the pixel. Two or four channels end with
// alpha, kept unassociated.
template <class T>
struct PixelsView {
  const T* data = nullptr;
  int width = 0, height = 0, channels = 0, stride = 0;
  const T* row(int y) const { return data + std::size_t(y) * std::size_t(width) * stride; }
};

// Pixels made a row at a time as an encoder takes them, from any of its threads: `row` writes
// row y's width * channels components, no gaps, to `out`. For a picture whose bytes would
// otherwise be made whole first (a render's sRGB bytes) only to be read once.
struct PixelRows {
  int width = 0, height = 0, channels = 0;
  std::function<void(int y, std::uint8_t* out)> row;
};

// What a decoder gives: 8-bit components, `channels` of them a pixel, no gaps.
struct Decoded {
  enum class Status { Ok, Damaged, TooLarge, NoSuchPage };
  Status status = Status::Damaged;
  int width = 0, height = 0, channels = 0;
  int alphaAt = -1;  // the component that holds alpha, or -1
  Bytes pixels;
};

// Beyond this many bytes of decoded pixels a file is refused, whatever size it claims.
constexpr std::int64_t kMaxDecodedBytes = std::int64_t(1) << 32;

// Whether a claimed size is one a decoder may allocate for.
inline bool sizeIsSane(std::int64_t width, std::int64_t height, std::int64_t channels) {
  return width > 0 && height > 0 && channels > 0 && width * height * channels <= kMaxDecodedBytes;
}

// A 0..1 component as a byte; below 0 and not-a-number give 0.
inline std::uint8_t unitToByte(float v) {
  if (!(v > 0.0f)) return 0;
  return v >= 1.0f ? 255 : std::uint8_t(v * 255.0f + 0.5f);
}

// Components of one row of a decoded image.
inline std::size_t rowBytes(const Decoded& d) { return std::size_t(d.width) * d.channels; }

// Allocates the pixels of `d` for its size; false (status TooLarge) when that is out of reach.
bool allocatePixels(Decoded& d);

// A file read in three steps: its header into a Layout, the raster allocated, then the pixels.
// The codec gives readLayout and readPixels for its Layout.
template <class Layout>
Decoded decodeLaidOut(std::span<const std::uint8_t> file) {
  Decoded d;
  Layout layout;
  if (!readLayout(file, d, layout)) return Decoded{};
  if (!allocatePixels(d)) return d;
  if (!readPixels(file, layout, d)) return Decoded{};
  d.status = Decoded::Status::Ok;
  return d;
}

}  // namespace hexaform::codec
