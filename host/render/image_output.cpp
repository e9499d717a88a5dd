#include "image_output.h"

#include <OpenImageIO/imageio.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace hexaform::render {

namespace {

struct FormatInfo {
  ImageFormat format;
  const char* oiioName;
  const char* extension;  // the format's own
};

constexpr FormatInfo kFormats[] = {{ImageFormat::Tiff, "tiff", ".tif"},
                                   {ImageFormat::Png, "png", ".png"},
                                   {ImageFormat::Exr, "openexr", ".exr"},
                                   {ImageFormat::Jpeg, "jpeg", ".jpg"}};

const FormatInfo* infoOf(ImageFormat f) {
  const auto* found = std::find_if(std::begin(kFormats), std::end(kFormats),
                                   [f](const FormatInfo& i) { return i.format == f; });
  return found == std::end(kFormats) ? nullptr : found;
}

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Output through OIIO: EXR keeps linear light in half floats, the others take sRGB bytes.
std::string writeWith(OIIO::ImageOutput& out, const Image& image, const std::filesystem::path& path,
                      ImageFormat format, bool withAlpha) {
  const bool floats = format == ImageFormat::Exr;
  const int channels = withAlpha && format != ImageFormat::Jpeg ? 4 : 3;
  OIIO::ImageSpec imageLayout(image.width(), image.height(), channels,
                              floats ? OIIO::TypeDesc::HALF : OIIO::TypeDesc::UINT8);
  if (channels == 4) imageLayout.alpha_channel = 3;
  if (!floats) imageLayout.attribute("oiio:ColorSpace", "sRGB");
  if (!out.open(path.string(), imageLayout)) return out.geterror();

  // Source pixels always carry four channels; a three-channel file skips the fourth.
  const std::size_t stride = 4;
  const bool ok =
      floats ? out.write_image(OIIO::TypeDesc::FLOAT, image.pixels().data(), stride * sizeof(float))
             : out.write_image(OIIO::TypeDesc::UINT8, image.toSrgb8().data(), stride);
  const std::string writeError = ok ? "" : out.geterror();
  if (!out.close() && writeError.empty()) return out.geterror();
  return writeError;
}

}  // namespace

std::optional<ImageFormat> imageFormatFromCode(int code) {
  if (code == int(ImageFormat::FromExtension)) return ImageFormat::FromExtension;
  if (const auto* info = infoOf(ImageFormat(code))) return info->format;
  return std::nullopt;
}

std::optional<ImageFormat> imageFormatForExtension(std::string_view extension) {
  const std::string e = lowered(extension);
  if (e == ".tif" || e == ".tiff") return ImageFormat::Tiff;
  if (e == ".png") return ImageFormat::Png;
  if (e == ".exr") return ImageFormat::Exr;
  if (e == ".jpg" || e == ".jpeg") return ImageFormat::Jpeg;
  return std::nullopt;
}

OutputTarget resolveOutput(const std::filesystem::path& path, ImageFormat format) {
  OutputTarget t;
  if (path.filename().empty()) {
    t.error = "the output path '" + path.string() + "' names no file";
    return t;
  }
  const std::string extension = path.extension().string();
  t.stem = path.parent_path() / path.stem();
  const auto named = imageFormatForExtension(extension);
  if (format == ImageFormat::FromExtension) {
    if (!named) {
      t.error = extension.empty() ? "the output path '" + path.string() +
                                        "' has no extension to choose a format by"
                                  : "unknown image format '" + extension + "'";
      return t;
    }
    t.format = *named;
    t.extension = extension;
    return t;
  }
  const FormatInfo* info = infoOf(format);
  if (!info) {
    t.error = "unknown image format code " + std::to_string(int(format));
    return t;
  }
  t.format = format;
  t.extension = named == format ? extension : info->extension;
  return t;
}

std::filesystem::path framePath(const OutputTarget& target, int frame) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%s%04d", frame < 0 ? "-" : "", std::abs(frame));
  std::filesystem::path p = target.stem;
  p += digits;
  p += target.extension;
  return p;
}

std::string writeImage(const Image& image, const std::filesystem::path& path, ImageFormat format,
                       bool withAlpha) {
  if (image.empty()) return "there is no image to write to '" + path.string() + "'";
  if (format == ImageFormat::FromExtension)
    format = imageFormatForExtension(path.extension().string()).value_or(format);
  const FormatInfo* info = infoOf(format);
  if (!info) return "no known image format for '" + path.string() + "'";
  auto out = OIIO::ImageOutput::create(info->oiioName);
  if (!out) return "cannot write " + std::string(info->oiioName) + " files: " + OIIO::geterror();
  if (auto e = writeWith(*out, image, path, info->format, withAlpha); !e.empty())
    return "cannot write '" + path.string() + "': " + e;
  return {};
}

}  // namespace hexaform::render
