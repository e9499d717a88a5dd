// The image file formats the host reads and writes, each through the library its field uses
// (libpng, libjpeg, libtiff, OpenEXR) or, for the small uncompressed ones (Targa, BMP, Radiance
// HDR), by their published layout. Encoders fill `out` and return an empty string or what went
// wrong; decoders refuse damaged or cut-off files with Status::Damaged.
#pragma once

#include <span>

#include "raster.h"

namespace hexaform::codec {

enum class Format { Tiff, Targa, Bmp, Jpeg, Png, Exr, Hdr };

struct EncodeOptions {
  std::span<const std::uint8_t> iccProfile;  // embedded where the format keeps one (TIFF)
  bool halfFloats = false;                   // EXR: half instead of full floats
};

// 8-bit pixels into any format; floating-point formats take them as 0..1.
std::string encode(Format format, const PixelsView<std::uint8_t>& pixels,
                   const EncodeOptions& options, Bytes& out);
// Linear floating-point pixels into EXR.
std::string encodeExr(const PixelsView<float>& pixels, bool halfFloats, Bytes& out);

// Page `page` of a file (only TIFF files have more than one); 8-bit components, floats clamped to
// 0..1 and scaled.
Decoded decode(Format format, std::span<const std::uint8_t> file, int page = 0);
// The number of pages of a TIFF file, 1 for any other decodable file, 0 for a damaged one.
int pageCount(Format format, std::span<const std::uint8_t> file);
// Whether the file ends where its format's end marker says, with nothing cut off behind the
// pixels: PNG's IEND chunk, JPEG's end-of-image marker. The other formats keep no end marker
// and answer true; their decoders find a cut in the pixels.
bool endsAtItsMarker(Format format, std::span<const std::uint8_t> file);

// How PNG rows are compressed: the filter every row takes and the zlib level. The host writes
// for speed, Sub at level 1, in stripes of rows compressed side by side.
struct PngCompression {
  enum class Filter { Sub = 1, Up = 2 };
  Filter filter = Filter::Sub;
  int level = 1;
};

// One family each.
std::string encodePng(const PixelsView<std::uint8_t>& pixels, Bytes& out,
                      PngCompression compression = {});
std::string encodePngRows(const PixelRows& rows, Bytes& out, PngCompression compression = {});
Decoded decodePng(std::span<const std::uint8_t> file);
bool pngEndsAtItsMarker(std::span<const std::uint8_t> file);
std::string encodeJpeg(const PixelsView<std::uint8_t>& pixels, Bytes& out);
Decoded decodeJpeg(std::span<const std::uint8_t> file);
bool jpegEndsAtItsMarker(std::span<const std::uint8_t> file);
std::string encodeTiff(const PixelsView<std::uint8_t>& pixels,
                       std::span<const std::uint8_t> iccProfile, Bytes& out);
Decoded decodeTiff(std::span<const std::uint8_t> file, int page);
int tiffPageCount(std::span<const std::uint8_t> file);
Decoded decodeExr(std::span<const std::uint8_t> file);
std::string encodeTarga(const PixelsView<std::uint8_t>& pixels, Bytes& out);
Decoded decodeTarga(std::span<const std::uint8_t> file);
std::string encodeBmp(const PixelsView<std::uint8_t>& pixels, Bytes& out);
Decoded decodeBmp(std::span<const std::uint8_t> file);
std::string encodeHdr(const PixelsView<float>& pixels, Bytes& out);
Decoded decodeHdr(std::span<const std::uint8_t> file);

}  // namespace hexaform::codec
