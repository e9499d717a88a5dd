/*
 * Routes each request to the codec of its format and evens out what differs between them. Encoding
 * hands 8-bit pixels on as they are, or first widens them to floats for EXR and HDR. Decoding
 * passes page numbers to TIFF alone and settles them here for the other formats. allocatePixels is
 * the size check and allocation that comes before a decoder fills its rows.
 */
#include "codecs.h"

#include <new>

namespace hexaform::codec {

namespace {

// 8-bit components as 0..1 floats, for the floating-point formats.
std::vector<float> asUnitFloats(const PixelsView<std::uint8_t>& pixels) {
  std::vector<float> floats(std::size_t(pixels.width) * pixels.height * pixels.channels);
  std::size_t i = 0;
  for (int y = 0; y < pixels.height; ++y) {
    const std::uint8_t* p = pixels.row(y);
    // The source steps by `stride`, which may exceed `channels`, while the floats are packed
    // without gaps; 51 becomes 0.2 and 255 becomes 1.
    for (int x = 0; x < pixels.width; ++x, p += pixels.stride)
      for (int c = 0; c < pixels.channels; ++c) floats[i++] = p[c] / 255.0f;
  }
  return floats;
}

// The view borrows the floats, so they must outlive it. Its stride equals the channel count
// because asUnitFloats leaves no padding.
PixelsView<float> viewOf(const std::vector<float>& floats, const PixelsView<std::uint8_t>& like) {
  return {floats.data(), like.width, like.height, like.channels, like.channels};
}

}  // namespace

// On success the status is left alone: the decoder sets Ok itself once the pixels are filled. The
// size check comes before the multiplication and the allocation.
bool allocatePixels(Decoded& d) {
  if (!sizeIsSane(d.width, d.height, d.channels)) {
    d.status = Decoded::Status::TooLarge;
    return false;
  }
  try {
    d.pixels.assign(std::size_t(d.width) * d.height * d.channels, 0);
  } catch (const std::bad_alloc&) {
    d.status = Decoded::Status::TooLarge;
    return false;
  }
  return true;
}

std::string encode(Format format, const PixelsView<std::uint8_t>& pixels,
                   const EncodeOptions& options, Bytes& out) {
  switch (format) {
    case Format::Png:
      return encodePng(pixels, out);
    case Format::Jpeg:
      return encodeJpeg(pixels, out);
    case Format::Tiff:
      return encodeTiff(pixels, options.iccProfile, out);
    case Format::Targa:
      return encodeTarga(pixels, out);
    case Format::Bmp:
      return encodeBmp(pixels, out);
    case Format::Exr: {
      const std::vector<float> floats = asUnitFloats(pixels);
      return encodeExr(viewOf(floats, pixels), options.halfFloats, out);
    }
    case Format::Hdr: {
      const std::vector<float> floats = asUnitFloats(pixels);
      return encodeHdr(viewOf(floats, pixels), out);
    }
  }
  return "unknown image format";
}

Decoded decode(Format format, std::span<const std::uint8_t> file, int page) {
  if (format == Format::Tiff) return decodeTiff(file, page);
  // Page 0 is decoded just to tell the two failures apart: page 2 of an intact PNG is NoSuchPage,
  // while a file that does not decode is Damaged. The inner call passes 0, so it recurses once.
  if (page != 0) {
    Decoded none;
    none.status = decode(format, file, 0).status == Decoded::Status::Ok
                      ? Decoded::Status::NoSuchPage
                      : Decoded::Status::Damaged;
    return none;
  }
  switch (format) {
    case Format::Png:
      return decodePng(file);
    case Format::Jpeg:
      return decodeJpeg(file);
    case Format::Exr:
      return decodeExr(file);
    case Format::Targa:
      return decodeTarga(file);
    case Format::Bmp:
      return decodeBmp(file);
    case Format::Hdr:
      return decodeHdr(file);
    // Already answered above; the case keeps the switch complete.
    case Format::Tiff:
      break;
  }
  return {};
}

int pageCount(Format format, std::span<const std::uint8_t> file) {
  if (format == Format::Tiff) return tiffPageCount(file);
  // Counting costs a full decode for these formats.
  return decode(format, file).status == Decoded::Status::Ok ? 1 : 0;
}

bool endsAtItsMarker(Format format, std::span<const std::uint8_t> file) {
  switch (format) {
    case Format::Png:
      return pngEndsAtItsMarker(file);
    case Format::Jpeg:
      return jpegEndsAtItsMarker(file);
    default:
      return true;
  }
}

}  // namespace hexaform::codec
