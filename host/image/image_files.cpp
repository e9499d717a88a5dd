/*
 * Moves pictures between bitmaps and the bytes of image files and reports the outcome of reading
 * and writing as IMAGERESULT codes. Reading recognises the format from the bytes, decodes one
 * frame and fills a newly initialised bitmap; writing chooses a channel count, packs the pixels
 * and passes them to the encoder with a fitting profile. The functions that take a path add file
 * access around decodeImage and encodeImage, so files and streams share one conversion.
 */
#include "image_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>

#include "codec/file_bytes.h"
#include "disk/whole_file.h"
#include "hxf_service_codes.h"

namespace hexaform {

namespace {
// The channels a bitmap is written with.
int channelsFor(const Bitmap& bmp, bool withAlpha) {
  // The count also names the layout: 1 gray, 2 gray and alpha, 3 RGB, 4 RGB and alpha. A coloured
  // palette needs three or four.
  if (bmp.depth() == 8 && bmp.hasGrayPalette()) return withAlpha && bmp.hasAlpha() ? 2 : 1;
  return withAlpha && bmp.hasAlpha() ? 4 : 3;
}

std::vector<uint8_t> interleave(const Bitmap& bmp, int channels) {
  // Each factor is widened before multiplying, so that large pictures do not overflow 32 bits.
  std::vector<uint8_t> out(size_t(bmp.width()) * size_t(bmp.height()) * size_t(channels));
  size_t i = 0;
  for (int32_t y = 0; y < bmp.height(); ++y)
    for (int32_t x = 0; x < bmp.width(); ++x) {
      if (channels <= 2) {
        // The raw index can serve as the gray value because channelsFor allows one or two channels
        // only with a gray palette.
        out[i++] = bmp.index(x, y);
      } else {
        Rgb c = bmp.pixel(x, y);
        out[i++] = c.r;
        out[i++] = c.g;
        out[i++] = c.b;
      }
      if (channels == 2 || channels == 4) out[i++] = bmp.alpha(x, y);
    }
  return out;
}

// Fills `into` from decoded 8-bit pixels.
int32_t fill(Bitmap& into, const codec::Decoded& d) {
  const bool gray = d.channels <= 2;
  // Alpha decides before gray, since only depth 32 brings the internal channel: a gray picture
  // with alpha is stored with three equal colour components.
  const int32_t depth = d.alphaAt >= 0 ? 32 : gray ? 8 : 24;
  int32_t result = into.init(d.width, d.height, depth);
  if (result != IMAGERESULT_OK) return result;
  Bitmap* alpha = into.internalChannel();
  size_t i = 0;
  for (int32_t y = 0; y < d.height; ++y)
    for (int32_t x = 0; x < d.width; ++x, i += size_t(d.channels)) {
      const uint8_t* p = &d.pixels[i];
      into.setPixel(x, y, gray ? Rgb{p[0], p[0], p[0]} : Rgb{p[0], p[1], p[2]});
      // alphaAt is the position of alpha within the pixel and is negative without alpha, so it is
      // used only when the channel exists.
      if (alpha) alpha->setPixel(x, y, {p[d.alphaAt], p[d.alphaAt], p[d.alphaAt]});
    }
  return IMAGERESULT_OK;
}

int32_t resultOf(codec::Decoded::Status status, int32_t frame) {
  switch (status) {
    case codec::Decoded::Status::Ok:
      return IMAGERESULT_OK;
    case codec::Decoded::Status::TooLarge:
      return IMAGERESULT_OUTOFMEMORY;
    case codec::Decoded::Status::NoSuchPage:
      // A missing frame 0 means the file holds no picture at all; a missing later one means the
      // caller asked too far.
      return frame == 0 ? IMAGERESULT_FILESTRUCTURE : IMAGERESULT_PARAMERROR;
    case codec::Decoded::Status::Damaged:
      break;
  }
  return IMAGERESULT_FILESTRUCTURE;
}

// The format a file's bytes (or, for Targa, its name) show.
const codec::ImageFormat* formatOfFile(std::span<const uint8_t> bytes, const std::string& path) {
  // The minimum is needed because first must not be asked for more bytes than the span has.
  const std::span<const uint8_t> probe = bytes.first(std::min<size_t>(bytes.size(), 64));
  for (const codec::ImageFormat& f : codec::imageFormats())
    if (codec::looksLike(f, probe, path)) return &f;
  return nullptr;
}
}  // namespace

std::vector<uint8_t> readProbe(const std::string& path, size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> probe(count);
  // A file shorter than count makes read fail although bytes arrived, so gcount decides: a 10-byte
  // file gives a probe of 10 bytes.
  if (!in.read(reinterpret_cast<char*>(probe.data()), std::streamsize(count)) && in.gcount() == 0)
    return {};
  probe.resize(size_t(in.gcount()));
  return probe;
}

int32_t readImage(const std::string& path, int32_t frame, Bitmap& into) {
  std::error_code ec;
  // The error_code overload reports problems without throwing; a folder also counts as not
  // existing.
  if (!std::filesystem::is_regular_file(path, ec)) return IMAGERESULT_NOTEXISTING;
  const codec::FileBytes bytes = codec::readFileBytes(path);
  if (!bytes) return IMAGERESULT_FILESTRUCTURE;
  const codec::ImageFormat* format = formatOfFile(bytes.view(), path);
  if (!format) return IMAGERESULT_FILESTRUCTURE;
  return decodeImage(*format, bytes.view(), frame, into);
}

int32_t decodeImage(const codec::ImageFormat& format, std::span<const uint8_t> bytes, int32_t frame,
                    Bitmap& into) {
  if (frame < 0) return IMAGERESULT_PARAMERROR;
  const codec::Decoded d = codec::decode(format.codec, bytes, frame);
  // A failed decode returns before fill, so the target bitmap keeps its contents.
  if (d.status != codec::Decoded::Status::Ok) return resultOf(d.status, frame);
  return fill(into, d);
}

int32_t frameCount(const std::string& path, double* fps) {
  // No format the host reads stores a frame rate.
  if (fps) *fps = 0.0;
  const codec::FileBytes bytes = codec::readFileBytes(path);
  const codec::ImageFormat* format = bytes ? formatOfFile(bytes.view(), path) : nullptr;
  return format ? codec::pageCount(format->codec, bytes.view()) : 0;
}

int32_t encodeImage(const Bitmap& bmp, const codec::ImageFormat& format, bool withAlpha,
                    codec::Bytes& bytes) {
  if (bmp.width() < 1 || bmp.height() < 1) return IMAGERESULT_PARAMERROR;
  const int channels = channelsFor(bmp, withAlpha && format.alpha);
  // A profile given to the bitmap for the moment travels with the file when it fits the
  // written channels.
  const ColorProfile* profile = bmp.tempProfile();
  // Alpha is left out of the test: a profile for four channels is checked as RGB.
  const int32_t mode = channels <= 2 ? COLORMODE_GRAY : COLORMODE_RGB;
  const std::vector<uint8_t> icc =
      profile && profile->checkColorMode(mode) ? profile->bytes() : std::vector<uint8_t>{};
  const std::vector<uint8_t> pixels = interleave(bmp, channels);
  const codec::PixelsView<uint8_t> view{pixels.data(), bmp.width(), bmp.height(), channels,
                                        channels};
  // The encoder returns a message, and an empty one means success.
  return codec::encode(format.codec, view, {icc, false}, bytes).empty() ? IMAGERESULT_OK
                                                                        : IMAGERESULT_FILEERROR;
}

int32_t writeImage(const Bitmap& bmp, const std::string& path, const codec::ImageFormat& format,
                   bool withAlpha) {
  // Encoding finishes in memory first, so an encoder error leaves the target file untouched.
  codec::Bytes bytes;
  if (int32_t result = encodeImage(bmp, format, withAlpha, bytes); result != IMAGERESULT_OK)
    return result;
  // The file is replaced whole: a failed write leaves what was there before.
  std::string reason;
  return disk::replaceFile(path, bytes, reason) ? IMAGERESULT_OK : IMAGERESULT_FILEERROR;
}

}  // namespace hexaform
