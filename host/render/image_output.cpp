/*
 * Carries pictures between memory and image files. resolveOutput settles format and name parts
 * once, and framePath builds each frame's name from them. writeImage takes rendered float pixels
 * and writeImageFile ready-made bytes; both encode the complete file in memory before
 * replaceImageFile touches the disk, so a failed encoding leaves an earlier file as it was.
 * readImageFile goes the other way. Faults come back as text, in the returned string or the
 * result's error field.
 */
#include "image_output.h"

#include <cstdio>
#include <cstdlib>

#include "codec/codecs.h"
#include "codec/file_bytes.h"
#include "disk/whole_file.h"

namespace hexaform::render {

namespace {

// The file replaced whole by `bytes`; an empty string, or what went wrong naming the file.
std::string replaceImageFile(const std::filesystem::path& path, const codec::Bytes& bytes) {
  std::string reason;
  if (disk::replaceFile(path, bytes, reason)) return {};
  return "cannot write '" + path.string() + "': " + reason;
}

// The file's bytes: EXR keeps linear light in half floats, the others take sRGB bytes. Source
// pixels always carry four components; a three-channel file skips the fourth. PNG takes its
// rows as its stripes compress them, so no second picture of sRGB bytes is made first.
std::string encodeFrame(const Image& image, const codec::ImageFormat& format, bool withAlpha,
                        codec::Bytes& out) {
  const int channels = withAlpha && format.alpha ? 4 : 3;
  if (format.codec == codec::Format::Exr) {
    // The pixels are read as one run of floats starting at the first pixel's red, four apart from
    // pixel to pixel. front() needs at least one pixel, which writeImage makes sure of.
    const codec::PixelsView<float> pixels{&image.pixels().front().r, image.width(), image.height(),
                                          channels, 4};
    return codec::encodeExr(pixels, true, out);
  }
  if (format.codec == codec::Format::Png)
    return codec::encodePngRows(
        {image.width(), image.height(), channels,
         [&image, channels](int y, std::uint8_t* row) { image.srgbRow(y, channels, row); }},
        out);
  const std::vector<std::uint8_t> srgb = image.toSrgb8();
  // The view only points into srgb, which therefore has to live until encode returns.
  const codec::PixelsView<std::uint8_t> pixels{srgb.data(), image.width(), image.height(), channels,
                                               4};
  return codec::encode(format.codec, pixels, {}, out);
}

}  // namespace

const codec::ImageFormat* renderFormatOfExtension(std::string_view extension) {
  const codec::ImageFormat* format = codec::formatOfExtension(extension);
  // A format the codecs know but that has no render code is treated like an unknown extension.
  return format && format->renderCode ? format : nullptr;
}

OutputTarget resolveOutput(const std::filesystem::path& path, int32_t formatCode) {
  OutputTarget t;
  // A path ending in a separator, such as "out/", has an empty file name.
  if (path.filename().empty()) {
    t.error = "the output path '" + path.string() + "' names no file";
    return t;
  }
  const std::string extension = path.extension().string();
  // Only the last extension comes off: "out/a.b.png" leaves "out/a.b".
  t.stem = path.parent_path() / path.stem();
  const codec::ImageFormat* named = renderFormatOfExtension(extension);
  if (formatCode == 0) {
    if (!named) {
      t.error = extension.empty() ? "the output path '" + path.string() +
                                        "' has no extension to choose a format by"
                                  : "unknown image format '" + extension + "'";
      return t;
    }
    t.format = named;
    t.extension = extension;
    return t;
  }
  const codec::ImageFormat* coded = codec::formatByRenderCode(formatCode);
  if (!coded) {
    t.error = "unknown image format code " + std::to_string(formatCode);
    return t;
  }
  t.format = coded;
  // coded is not null here, so a missing or unknown extension, where named is null, never matches
  // and gives way to the format's own.
  t.extension = named == coded ? extension : coded->extension;
  return t;
}

std::filesystem::path framePath(const OutputTarget& target, int frame) {
  char digits[16];
  // The sign is printed apart because %04d counts it in the width: -3 would come out as "-003"
  // instead of "-0003".
  std::snprintf(digits, sizeof digits, "%s%04d", frame < 0 ? "-" : "", std::abs(frame));
  std::filesystem::path p = target.stem;
  // += appends to the file name itself, where / would start a new path component.
  p += digits;
  p += target.extension;
  return p;
}

std::string writeImage(const Image& image, const std::filesystem::path& path,
                       const codec::ImageFormat* format, bool withAlpha) {
  if (image.empty()) return "there is no image to write to '" + path.string() + "'";
  if (!format) format = renderFormatOfExtension(path.extension().string());
  if (!format) return "no known image format for '" + path.string() + "'";
  codec::Bytes bytes;
  if (auto e = encodeFrame(image, *format, withAlpha, bytes); !e.empty())
    return "cannot write '" + path.string() + "': " + e;
  return replaceImageFile(path, bytes);
}

std::string writeImageFile(const std::filesystem::path& path, int width, int height, int channels,
                           const std::vector<std::uint8_t>& pixels) {
  const codec::ImageFormat* info = renderFormatOfExtension(path.extension().string());
  if (!info)
    return "cannot write " + path.string() + ": unknown image format '" +
           path.extension().string() + "'";
  codec::Bytes bytes;
  // The channel count serves as the step between pixels too, so pixels must be packed without
  // gaps: width * height * channels bytes.
  const codec::PixelsView<std::uint8_t> view{pixels.data(), width, height, channels, channels};
  if (auto e = codec::encode(info->codec, view, {}, bytes); !e.empty())
    return "cannot write " + path.string() + ": " + e;
  return replaceImageFile(path, bytes);
}

DecodedFile readImageFile(const std::filesystem::path& path) {
  DecodedFile file;
  const codec::ImageFormat* info = renderFormatOfExtension(path.extension().string());
  std::error_code ec;
  // With an error code passed in, a missing file gives false instead of an exception. The format
  // is still tested first below, so a wrong extension is what gets reported when both fail.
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
  // A missing end marker is recorded, not made an error: the pixels are still returned, and
  // isFinishedView is what insists on the marker.
  file.endsAtItsMarker = codec::endsAtItsMarker(info->codec, bytes.view());
  return file;
}

}  // namespace hexaform::render
