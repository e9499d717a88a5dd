#include "image_output.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "codec/codecs.h"
#include "codec/file_bytes.h"
#include "disk/whole_file.h"

namespace hexaform::render {

namespace {

struct FormatInfo {
  ImageFormat format;
  codec::Format codec;
  const char* extension;  // the format's own
};

constexpr FormatInfo kFormats[] = {{ImageFormat::Tiff, codec::Format::Tiff, ".tif"},
                                   {ImageFormat::Png, codec::Format::Png, ".png"},
                                   {ImageFormat::Exr, codec::Format::Exr, ".exr"},
                                   {ImageFormat::Jpeg, codec::Format::Jpeg, ".jpg"}};

// The file replaced whole by `bytes`; an empty string, or what went wrong naming the file.
std::string replaceImageFile(const std::filesystem::path& path, const codec::Bytes& bytes) {
  std::string reason;
  if (disk::replaceFile(path, bytes, reason)) return {};
  return "cannot write '" + path.string() + "': " + reason;
}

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

// The file's bytes: EXR keeps linear light in half floats, the others take sRGB bytes. Source
// pixels always carry four components; a three-channel file skips the fourth.
std::string encodeFrame(const Image& image, ImageFormat format, bool withAlpha, codec::Bytes& out) {
  const int channels = withAlpha && format != ImageFormat::Jpeg ? 4 : 3;
  if (format == ImageFormat::Exr) {
    const codec::PixelsView<float> pixels{&image.pixels().front().r, image.width(), image.height(),
                                          channels, 4};
    return codec::encodeExr(pixels, true, out);
  }
  const std::vector<std::uint8_t> srgb = image.toSrgb8();
  const codec::PixelsView<std::uint8_t> pixels{srgb.data(), image.width(), image.height(), channels,
                                               4};
  return codec::encode(infoOf(format)->codec, pixels, {}, out);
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
  codec::Bytes bytes;
  if (auto e = encodeFrame(image, info->format, withAlpha, bytes); !e.empty())
    return "cannot write '" + path.string() + "': " + e;
  return replaceImageFile(path, bytes);
}

std::string writeImageFile(const std::filesystem::path& path, int width, int height, int channels,
                           const std::vector<std::uint8_t>& pixels) {
  const FormatInfo* info = infoOf(
      imageFormatForExtension(path.extension().string()).value_or(ImageFormat::FromExtension));
  if (!info)
    return "cannot write " + path.string() + ": unknown image format '" +
           path.extension().string() + "'";
  codec::Bytes bytes;
  const codec::PixelsView<std::uint8_t> view{pixels.data(), width, height, channels, channels};
  if (auto e = codec::encode(info->codec, view, {}, bytes); !e.empty())
    return "cannot write " + path.string() + ": " + e;
  return replaceImageFile(path, bytes);
}

DecodedFile readImageFile(const std::filesystem::path& path) {
  DecodedFile file;
  const FormatInfo* info = infoOf(
      imageFormatForExtension(path.extension().string()).value_or(ImageFormat::FromExtension));
  std::error_code ec;
  const bool regular = std::filesystem::is_regular_file(path, ec);
  if (!info)
    file.error = "cannot read " + path.string() + ": not an image format the host writes";
  else if (!regular)
    file.error = "cannot read " + path.string() + ": not a regular file";
  if (!file.error.empty()) return file;
  const codec::FileBytes bytes = codec::readFileBytes(path);
  if (!bytes) return file.error = bytes.error, file;
  codec::Decoded d = codec::decode(info->codec, bytes.view());
  if (d.status != codec::Decoded::Status::Ok) {
    file.error = "cannot read the pixels of " + path.string();
    return file;
  }
  file.width = d.width;
  file.height = d.height;
  file.channels = d.channels;
  file.pixels = std::move(d.pixels);
  file.endsAtItsMarker = codec::endsAtItsMarker(info->codec, bytes.view());
  return file;
}

}  // namespace hexaform::render
