// OpenEXR over memory: R, G, B (and A) in half or full floats, ZIP compressed in blocks that
// OpenEXR's own threads compress side by side. A file with only luminance reads as grey RGB.
#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfIO.h>
#include <ImfInputFile.h>
#include <ImfOutputFile.h>
#include <ImfThreading.h>
#include <half.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "codecs.h"

namespace hexaform::codec {

namespace {

// A seekable output stream over a byte vector. OpenEXR returns to earlier positions to fill in its
// block offsets, so write overwrites at the current position and grows the vector only when it
// passes the end.
class MemoryOut : public Imf::OStream {
 public:
  explicit MemoryOut(Bytes& out) : Imf::OStream("memory"), out_(out) {}
  void write(const char c[], int n) override {
    if (at_ + std::size_t(n) > out_.size()) out_.resize(at_ + std::size_t(n));
    std::memcpy(out_.data() + at_, c, std::size_t(n));
    at_ += std::size_t(n);
  }
  uint64_t tellp() override { return at_; }
  void seekp(uint64_t pos) override { at_ = std::size_t(pos); }

 private:
  Bytes& out_;
  std::size_t at_ = 0;
};

class MemoryIn : public Imf::IStream {
 public:
  explicit MemoryIn(std::span<const std::uint8_t> file) : Imf::IStream("memory"), file_(file) {}
  // A read past the end throws, which decodeExr turns into a default Decoded; the result is false
  // once the last byte has been consumed.
  bool read(char c[], int n) override {
    if (n < 0 || at_ + std::size_t(n) > file_.size()) throw std::runtime_error("cut short");
    std::memcpy(c, file_.data() + at_, std::size_t(n));
    at_ += std::size_t(n);
    return at_ < file_.size();
  }
  uint64_t tellg() override { return at_; }
  void seekg(uint64_t pos) override { at_ = std::size_t(pos); }

 private:
  std::span<const std::uint8_t> file_;
  std::size_t at_ = 0;
};

// OpenEXR compresses and decompresses blocks on a pool of its own; sized once to the machine.
void useAllCores() {
  static std::once_flag once;
  std::call_once(once, [] {
    // hardware_concurrency may answer 0 when the count is unknown; the lower limit keeps one
    // worker thread then.
    Imf::setGlobalThreadCount(int(std::max(1u, std::thread::hardware_concurrency())));
  });
}

const char* const kNames[] = {"R", "G", "B", "A"};

// The components of a pixel as the file's channels: grey is written as R, G and B alike.
int sourceOf(int channel, int channels) {
  // Two-channel pixels give R, G and B from component 0 and A from component 1. One-channel pixels
  // are never asked for A, since writeExr then stores three channels.
  if (channels <= 2) return channel == 3 ? 1 : 0;
  return channel;
}

// The file's channels as they are stored: half floats are converted here, for OpenEXR's writer
// takes the frame buffer in the file's own type.
template <class T>
std::vector<T> channelsOf(const PixelsView<float>& pixels, int channels) {
  std::vector<T> out(std::size_t(pixels.width) * pixels.height * channels);
  std::size_t i = 0;
  for (int y = 0; y < pixels.height; ++y) {
    const float* p = pixels.row(y);
    for (int x = 0; x < pixels.width; ++x, p += pixels.stride)
      for (int c = 0; c < channels; ++c) out[i++] = T(p[sourceOf(c, pixels.channels)]);
  }
  return out;
}

template <class T>
void writeExr(const PixelsView<float>& pixels, Imf::PixelType type, Bytes& out) {
  // Alpha is present with 2 or 4 source components; grey still grows to three colour channels, so
  // grey with alpha is stored as 4.
  const int channels = pixels.channels == 2 || pixels.channels == 4 ? 4 : 3;
  const std::vector<T> stored = channelsOf<T>(pixels, channels);
  Imf::Header header(pixels.width, pixels.height);
  header.compression() = Imf::ZIP_COMPRESSION;
  Imf::FrameBuffer frame;
  const std::size_t xStride = sizeof(T) * std::size_t(channels);
  for (int c = 0; c < channels; ++c) {
    header.channels().insert(kNames[c], Imf::Channel(type));
    frame.insert(
        kNames[c],
        Imf::Slice(type, const_cast<char*>(reinterpret_cast<const char*>(stored.data() + c)),
                   xStride, xStride * std::size_t(pixels.width)));
  }
  // Declared before the file so that it outlives it: OutputFile's destructor still writes the
  // block offset table through the stream.
  MemoryOut stream(out);
  Imf::OutputFile file(stream, header);
  file.setFrameBuffer(frame);
  file.writePixels(pixels.height);
}

}  // namespace

std::string encodeExr(const PixelsView<float>& pixels, bool halfFloats, Bytes& out) {
  useAllCores();
  out.clear();
  try {
    if (halfFloats)
      writeExr<half>(pixels, Imf::HALF, out);
    else
      writeExr<float>(pixels, Imf::FLOAT, out);
  } catch (const std::exception& e) {
    return std::string("EXR: ") + e.what();
  }
  return {};
}

Decoded decodeExr(std::span<const std::uint8_t> file) {
  useAllCores();
  Decoded d;
  try {
    MemoryIn stream(file);
    Imf::InputFile in(stream);
    const Imath::Box2i window = in.header().dataWindow();
    const Imf::ChannelList& list = in.header().channels();
    const bool luminance = !list.findChannel("R") && list.findChannel("Y");
    const bool alpha = list.findChannel("A") != nullptr;
    // The data window includes both corners, so x from 0 to 99 is 100 columns.
    d.width = window.max.x - window.min.x + 1;
    d.height = window.max.y - window.min.y + 1;
    d.channels = alpha ? 4 : 3;
    d.alphaAt = alpha ? 3 : -1;
    // Checked here as well as in allocatePixels, because the float buffer is allocated first.
    if (!sizeIsSane(d.width, d.height, d.channels)) {
      d.status = Decoded::Status::TooLarge;
      return d;
    }
    std::vector<float> floats(std::size_t(d.width) * d.height * d.channels);
    const std::size_t xStride = sizeof(float) * d.channels;
    const std::size_t yStride = xStride * d.width;
    // OpenEXR addresses a slice by absolute pixel coordinates, so the base is moved back until the
    // window's first pixel falls on floats[0]. For a window starting at (10, 5), 100 wide with 3
    // channels, that is 10 * 12 + 5 * 1200 = 6120 bytes.
    char* origin =
        reinterpret_cast<char*>(floats.data()) -
        (std::ptrdiff_t(window.min.x) * xStride + std::ptrdiff_t(window.min.y) * yStride);
    Imf::FrameBuffer frame;
    for (int c = 0; c < d.channels; ++c) {
      const char* name = luminance && c < 3 ? "Y" : kNames[c];
      if (luminance && c > 0 && c < 3) continue;  // filled from Y below
      // The reader converts half channels to the float type asked for and fills a colour channel
      // the file lacks with 0.
      frame.insert(name, Imf::Slice(Imf::FLOAT, origin + c * sizeof(float), xStride, yStride, 1, 1,
                                    c == 3 ? 1.0 : 0.0));
    }
    in.setFrameBuffer(frame);
    in.readPixels(window.min.y, window.max.y);
    if (!allocatePixels(d)) return d;
    for (std::size_t i = 0; i < floats.size(); ++i) {
      const std::size_t component = i % std::size_t(d.channels);
      // In a luminance file Y was read into component 0 alone, and components 1 and 2 take it from
      // the same pixel: at i = 5 with 3 channels, component is 2 and the value comes from
      // floats[3]. Alpha keeps its own.
      const float v =
          luminance && component > 0 && component < 3 ? floats[i - component] : floats[i];
      d.pixels[i] = unitToByte(v);
    }
  } catch (const std::exception&) {
    return Decoded{};
  }
  d.status = Decoded::Status::Ok;
  return d;
}

}  // namespace hexaform::codec
