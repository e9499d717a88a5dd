#include "image_files.h"

#include <OpenImageIO/imageio.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>

#include "hxf_boundary.h"

namespace hexaform {

namespace OIIO = OIIO_NAMESPACE;

namespace {
// OpenImageIO keeps the last error per thread; taking it keeps the next call clean.
void dropError() { (void)OIIO::geterror(); }

std::string lowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext;
}

// Layout of a bitmap as OpenImageIO channels.
int channelsFor(const Bitmap& bmp, bool withAlpha) {
  if (bmp.depth() == 8 && bmp.hasGrayPalette()) return withAlpha && bmp.hasAlpha() ? 2 : 1;
  return withAlpha && bmp.hasAlpha() ? 4 : 3;
}

std::vector<uint8_t> interleave(const Bitmap& bmp, int channels) {
  std::vector<uint8_t> out(size_t(bmp.width()) * size_t(bmp.height()) * size_t(channels));
  size_t i = 0;
  for (int32_t y = 0; y < bmp.height(); ++y)
    for (int32_t x = 0; x < bmp.width(); ++x) {
      if (channels <= 2) {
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

// Fills `into` from interleaved 8-bit pixels of `channels` channels, alpha at `alphaAt` or -1.
int32_t fill(Bitmap& into, const OIIO::ImageSpec& imageLayout, const std::vector<uint8_t>& pixels,
             int alphaAt) {
  const int n = imageLayout.nchannels;
  const bool gray = n <= 2;
  const int32_t depth = alphaAt >= 0 ? 32 : gray ? 8 : 24;
  int32_t result = into.init(imageLayout.width, imageLayout.height, depth);
  if (result != IMAGERESULT_OK) return result;
  Bitmap* alpha = into.internalChannel();
  size_t i = 0;
  for (int32_t y = 0; y < imageLayout.height; ++y)
    for (int32_t x = 0; x < imageLayout.width; ++x, i += size_t(n)) {
      const uint8_t* p = &pixels[i];
      into.setPixel(x, y, gray ? Rgb{p[0], p[0], p[0]} : Rgb{p[0], p[1], p[2]});
      if (alpha) alpha->setPixel(x, y, {p[alphaAt], p[alphaAt], p[alphaAt]});
    }
  return IMAGERESULT_OK;
}
// Beyond this many bytes of pixels a file is refused as out of memory, whatever it claims.
constexpr int64_t kMaxPixelBytes = int64_t(1) << 32;

int32_t readFrame(OIIO::ImageInput& in, int32_t frame, Bitmap& into) {
  if (frame < 0 || !in.seek_subimage(frame, 0))
    return frame == 0 ? IMAGERESULT_FILESTRUCTURE : IMAGERESULT_PARAMERROR;
  const OIIO::ImageSpec& imageLayout = in.spec();
  if (imageLayout.width < 1 || imageLayout.height < 1 || imageLayout.nchannels < 1)
    return IMAGERESULT_FILESTRUCTURE;
  const int64_t bytes = int64_t(imageLayout.width) * imageLayout.height * imageLayout.nchannels;
  if (bytes > kMaxPixelBytes) return IMAGERESULT_OUTOFMEMORY;
  std::vector<uint8_t> pixels;
  try {
    pixels.resize(size_t(bytes));
  } catch (const std::bad_alloc&) {
    return IMAGERESULT_OUTOFMEMORY;
  }
  if (!in.read_image(frame, 0, 0, imageLayout.nchannels, OIIO::TypeDesc::UINT8, pixels.data()))
    return IMAGERESULT_FILESTRUCTURE;
  const int alphaAt = imageLayout.alpha_channel >= 0 ? imageLayout.alpha_channel
                      : imageLayout.nchannels == 2   ? 1
                      : imageLayout.nchannels >= 4   ? 3
                                                     : -1;
  return fill(into, imageLayout, pixels, alphaAt);
}
}  // namespace

const std::vector<ImageFormat>& imageFormats() {
  static const std::vector<ImageFormat> formats = {
      {1100, "TIFF", "tiff", ".tif", true, false, 0, {'I', 'I', 42, 0}},
      {1101, "Targa", "targa", ".tga", true, false, 0, {}},
      {1102, "BMP", "bmp", ".bmp", false, false, 0, {'B', 'M'}},
      {1104, "JPEG", "jpeg", ".jpg", false, false, 65500, {0xFF, 0xD8, 0xFF}},
      {1105, "PNG", "png", ".png", true, false, 0, {0x89, 'P', 'N', 'G'}},
      {1106, "OpenEXR", "openexr", ".exr", true, true, 0, {0x76, 0x2F, 0x31, 0x01}},
      {1107, "Radiance HDR", "hdr", ".hdr", false, true, 0, {'#', '?'}},
  };
  return formats;
}

const ImageFormat* formatByCode(int32_t code) {
  for (const ImageFormat& f : imageFormats())
    if (f.code == code) return &f;
  return nullptr;
}

bool looksLike(const ImageFormat& format, std::span<const uint8_t> probe, const std::string& path) {
  if (format.magic.empty()) return lowerExtension(path) == format.extension;
  // Big-endian TIFF starts differently from the little-endian form in the table.
  static const std::vector<uint8_t> tiffBigEndian = {'M', 'M', 0, 42};
  auto startsWith = [&](const std::vector<uint8_t>& magic) {
    return probe.size() >= magic.size() && std::equal(magic.begin(), magic.end(), probe.begin());
  };
  return startsWith(format.magic) || (format.code == 1100 && startsWith(tiffBigEndian));
}

std::vector<uint8_t> readProbe(const std::string& path, size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> probe(count);
  if (!in.read(reinterpret_cast<char*>(probe.data()), std::streamsize(count)) && in.gcount() == 0)
    return {};
  probe.resize(size_t(in.gcount()));
  return probe;
}

int32_t readImage(const std::string& path, int32_t frame, Bitmap& into) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return IMAGERESULT_NOTEXISTING;
  // Bitmaps hold colour unassociated with alpha, as PNG and TIFF store it.
  OIIO::ImageSpec config;
  config.attribute("oiio:UnassociatedAlpha", 1);
  auto in = OIIO::ImageInput::open(path, &config);
  if (!in) {
    dropError();
    return IMAGERESULT_FILESTRUCTURE;
  }
  const int32_t result = readFrame(*in, frame, into);
  in->close();
  dropError();
  return result;
}

int32_t frameCount(const std::string& path, double* fps) {
  if (fps) *fps = 0.0;
  auto in = OIIO::ImageInput::open(path);
  if (!in) {
    dropError();
    return 0;
  }
  int32_t frames = 1;
  while (in->seek_subimage(frames, 0)) ++frames;
  in->seek_subimage(0, 0);
  float rate = 0;
  if (fps && in->spec().getattribute("FramesPerSecond", OIIO::TypeFloat, &rate)) *fps = rate;
  in->close();
  dropError();
  return frames;
}

int32_t writeImage(const Bitmap& bmp, const std::string& path, const ImageFormat& format,
                   bool withAlpha) {
  if (bmp.width() < 1 || bmp.height() < 1) return IMAGERESULT_PARAMERROR;
  const int channels = channelsFor(bmp, withAlpha && format.alpha);
  auto out = OIIO::ImageOutput::create(format.oiioName);
  if (!out) {
    dropError();
    return IMAGERESULT_WRONGTYPE;
  }
  OIIO::ImageSpec imageLayout(bmp.width(), bmp.height(), channels,
                              format.floating ? OIIO::TypeDesc::FLOAT : OIIO::TypeDesc::UINT8);
  if (channels == 2 || channels == 4) {
    imageLayout.alpha_channel = channels - 1;
    imageLayout.attribute("oiio:UnassociatedAlpha", 1);
  }
  // A profile given to the bitmap for the moment travels with the file when it fits the
  // written channels.
  const ColorProfile* profile = bmp.tempProfile();
  const int32_t mode = channels <= 2 ? COLORMODE_GRAY : COLORMODE_RGB;
  const std::vector<uint8_t> icc =
      profile && profile->checkColorMode(mode) ? profile->bytes() : std::vector<uint8_t>{};
  if (!icc.empty())
    imageLayout.attribute("ICCProfile", OIIO::TypeDesc(OIIO::TypeDesc::UINT8, int(icc.size())),
                          icc.data());
  std::vector<uint8_t> pixels = interleave(bmp, channels);
  if (!out->open(path, imageLayout)) {
    dropError();
    return IMAGERESULT_FILEERROR;
  }
  bool written = out->write_image(OIIO::TypeDesc::UINT8, pixels.data());
  written = out->close() && written;
  dropError();
  if (written) return IMAGERESULT_OK;
  // No half-written file stays behind.
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return IMAGERESULT_FILEERROR;
}

}  // namespace hexaform
