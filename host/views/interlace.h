// Panel images: the eight views of a frame interleaved subpixel by subpixel under the panel's
// slanted lenses.
#pragma once

#include <OpenImageIO/imagebuf.h>
#include <OpenImageIO/imageio.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "views/panel.h"

namespace hexaform::views {

// The views of one frame, camera 1 first, as three float channels, all of one size.
using Views = std::vector<OIIO::ImageBuf>;

// The panel image of the views (see interleave.h).
OIIO::ImageBuf interlace(const Panel& panel, const Views& views);

// A frame that every camera folder holds.
struct Frame {
  std::string name;                          // the file name, as in cam001
  std::vector<std::filesystem::path> views;  // cam001/name ... cam00N/name
};

// The frames of OUT/cam001 ... OUT/cam00N by file name, in name order; names some camera lacks
// are left out and described in `missing` ("demo0004.png: no cam003, cam007").
std::vector<Frame> findFrames(const std::filesystem::path& out, int cameras,
                              std::vector<std::string>& missing);

// Reads a view as three float channels; an empty string, or what went wrong.
std::string readView(const std::filesystem::path& file, OIIO::ImageBuf& view);

// Why `file` cannot be given an image: a folder, something other than a regular file (a device
// such as /dev/full is never replaced), a name whose extension names no image format; empty when
// it can.
std::string unwritable(const std::filesystem::path& file);

// Writes an image as 8-bit, replacing the target whole (disk::replaceFile), so that a file under
// its final name is always whole; an empty string, or the error.
std::string writeWhole(const OIIO::ImageBuf& image, const std::filesystem::path& file);
// Has `write` encode an image file into `out` (false when it cannot, with the image library's
// reason), then replaces `file` whole with it; an empty string, or what went wrong.
std::string replaceEncoded(const std::filesystem::path& file,
                           const std::function<bool(OIIO::ImageOutput& out)>& write);

}  // namespace hexaform::views
