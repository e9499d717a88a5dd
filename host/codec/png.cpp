// PNG through libpng. Frames are written for speed: zlib level 1 with the Up filter, which on
// rendered images costs a few percent in size against the default level and adaptive filters
// and takes a fraction of the time.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "codecs.h"

namespace hexaform::codec {

namespace {

constexpr int kCompressionLevel = 1;
constexpr int kFilter = PNG_FILTER_UP;

struct WriteTarget {
  Bytes* out;
  char error[200] = "";
};

void onError(png_structp png, png_const_charp message) {
  auto* target = static_cast<WriteTarget*>(png_get_error_ptr(png));
  if (target) std::snprintf(target->error, sizeof target->error, "%s", message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void appendBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* target = static_cast<WriteTarget*>(png_get_error_ptr(png));
  target->out->insert(target->out->end(), data, data + size);
}

void noFlush(png_structp) {}

int colorTypeFor(int channels) {
  switch (channels) {
    case 1: return PNG_COLOR_TYPE_GRAY;
    case 2: return PNG_COLOR_TYPE_GRAY_ALPHA;
    case 3: return PNG_COLOR_TYPE_RGB;
    default: return PNG_COLOR_TYPE_RGBA;
  }
}

// Rows of `pixels` packed without the components past `channels`; the view itself when it has
// none.
const std::uint8_t* packedRow(const PixelsView<std::uint8_t>& pixels, int y, Bytes& scratch) {
  if (pixels.stride == pixels.channels) return pixels.row(y);
  const std::uint8_t* p = pixels.row(y);
  for (int x = 0; x < pixels.width; ++x, p += pixels.stride)
    std::memcpy(&scratch[std::size_t(x) * pixels.channels], p, std::size_t(pixels.channels));
  return scratch.data();
}

// Kept apart from C++ objects with destructors: libpng leaves through longjmp.
bool writePng(png_structp png, png_infop info, const PixelsView<std::uint8_t>& pixels,
              Bytes& scratch) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, png_uint_32(pixels.width), png_uint_32(pixels.height), 8,
               colorTypeFor(pixels.channels), PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, kCompressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilter);
  png_write_info(png, info);
  for (int y = 0; y < pixels.height; ++y)
    png_write_row(png, const_cast<png_bytep>(packedRow(pixels, y, scratch)));
  png_write_end(png, info);
  return true;
}

}  // namespace

std::string encodePng(const PixelsView<std::uint8_t>& pixels, Bytes& out) {
  WriteTarget target{&out};
  out.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return "out of memory for a PNG file";
  }
  png_set_write_fn(png, &target, appendBytes, noFlush);
  Bytes scratch(std::size_t(pixels.width) * pixels.channels);
  const bool ok = writePng(png, info, pixels, scratch);
  png_destroy_write_struct(&png, &info);
  return ok ? "" : std::string("PNG: ") + target.error;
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

}  // namespace hexaform::codec
