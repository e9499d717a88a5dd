// Image files of rendered frames: which format a path or code asks for, the per-frame file name,
// and the writing itself.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "codec/image_formats.h"
#include "image.h"

namespace hexaform::render {

// The format renders are written in that an extension names (".tif", ".tiff", ".png", ".exr",
// ".jpg", ".jpeg", any case); null for any other.
const codec::ImageFormat* renderFormatOfExtension(std::string_view extension);

struct OutputTarget {
  const codec::ImageFormat* format = nullptr;  // set once resolved
  std::filesystem::path stem;                  // folder and file name without the extension
  std::string extension;                       // with its dot
  std::string error;                           // set instead when no format can be settled
};

// Settles the format and the file name's parts from the render settings' format code (0: none).
// A code wins over the extension: the extension is kept when it already names that format and
// replaced by the format's own otherwise ("shot.tif" as PNG writes "shot0000.png"). Without a
// code the extension must name a format.
OutputTarget resolveOutput(const std::filesystem::path& path, int32_t formatCode);

// The file of one frame: the frame number, four digits with leading zeros (more when it needs
// them, a minus sign before negative ones), inserted before the extension:
// "out/demo.png", frame 7 -> "out/demo0007.png"; frame -3 -> "out/demo-0003.png".
std::filesystem::path framePath(const OutputTarget& target, int frame);

// Writes `image` to `path` in `format` (null: the one the path's extension names): 8-bit
// sRGB for TIFF, PNG and JPEG, linear half floats for EXR. The colour is always composited over
// the scene's background; `withAlpha` adds the coverage as an alpha channel (never to JPEG).
// The file is replaced whole: until it is complete the earlier file stays under its name.
// Returns an empty string, or what went wrong.
std::string writeImage(const Image& image, const std::filesystem::path& path,
                       const codec::ImageFormat* format, bool withAlpha = false);

// A file of a format the host writes, decoded whole: 8-bit components, `channels` to a pixel
// (grey, grey and alpha, RGB or RGBA), or the reason it cannot be read.
struct DecodedFile {
  int width = 0, height = 0, channels = 0;
  std::vector<std::uint8_t> pixels;
  std::string error;
  bool endsAtItsMarker = false;  // nothing of it cut off behind the pixels
};
DecodedFile readImageFile(const std::filesystem::path& path);
// Writes 8-bit sRGB components, `channels` to a pixel, in the format the path's extension
// names, replacing the file whole. Returns an empty string, or what went wrong.
std::string writeImageFile(const std::filesystem::path& path, int width, int height, int channels,
                           const std::vector<std::uint8_t>& pixels);

}  // namespace hexaform::render
