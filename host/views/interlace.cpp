/*
 * Turns per-camera pictures into one interleaved picture and handles the files on both sides.
 * findFrames pairs up the cameras' files by name, readView loads a file as three float channels,
 * interlace combines such views, and writeWhole encodes a result and puts it in place. Functions
 * that can fail on a file return the problem as text, with an empty string meaning success.
 */
#include "views/interlace.h"

#include <OpenImageIO/filesystem.h>
#include <OpenImageIO/imagebufalgo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "disk/whole_file.h"
#include "views/interleave.h"

namespace hexaform::views {

namespace fs = std::filesystem;

namespace {

std::string cameraFolder(int camera) {
  char name[16];
  // Pads to three digits, so camera 7 gives "cam007".
  std::snprintf(name, sizeof name, "cam%03d", camera);
  return name;
}

}  // namespace

OIIO::ImageBuf interlace(const Panel& panel, const Views& views) {
  // Needs at least one view. The size comes from the first alone, so the others must match it.
  ViewPixels pixels{views.front().spec().width, views.front().spec().height, {}};
  for (const auto& view : views)
    pixels.pictures.push_back(static_cast<const float*>(view.localpixels()));
  // Allocated as float RGB because interleave writes straight into its memory through a float
  // pointer.
  OIIO::ImageBuf out(OIIO::ImageSpec(panel.width, panel.height, 3, OIIO::TypeDesc::FLOAT));
  interleave(panel, pixels, static_cast<float*>(out.localpixels()));
  return out;
}

std::vector<Frame> findFrames(const fs::path& out, int cameras, std::vector<std::string>& missing) {
  // The map is ordered by name, which gives frames and missing entries a stable name order.
  std::map<std::string, std::set<int>> holders;
  for (int camera = 1; camera <= cameras; ++camera) {
    std::error_code ec;
    // With ec passed, a folder that cannot be opened yields no entries instead of throwing, so its
    // camera counts as lacking for the names found elsewhere.
    for (const auto& entry : fs::directory_iterator(out / cameraFolder(camera), ec)) {
      const std::string name = entry.path().filename().string();
      if (name.empty() || name[0] == '.' || !entry.is_regular_file(ec)) continue;
      holders[name].insert(camera);
    }
  }
  std::vector<Frame> frames;
  for (const auto& [name, have] : holders) {
    // With three cameras, a name found only for 1 and 3 is reported as "name: no cam002" and
    // yields no frame.
    if (int(have.size()) < cameras) {
      std::string lacking;
      for (int camera = 1; camera <= cameras; ++camera)
        if (!have.count(camera)) lacking += (lacking.empty() ? "" : ", ") + cameraFolder(camera);
      missing.push_back(name + ": no " + lacking);
      continue;
    }
    // Paths go in by camera number, so views[0] belongs to camera 1.
    Frame frame{name, {}};
    for (int camera = 1; camera <= cameras; ++camera)
      frame.views.push_back(out / cameraFolder(camera) / name);
    frames.push_back(std::move(frame));
  }
  return frames;
}

std::string readView(const fs::path& file, OIIO::ImageBuf& view) {
  OIIO::ImageBuf read(file.string());
  // The forced read puts float pixels in local memory, which interlace relies on when it takes raw
  // pointers.
  if (!read.read(0, 0, true, OIIO::TypeDesc::FLOAT) || read.spec().nchannels < 3)
    return "cannot read " + file.string() + (read.has_error() ? ": " + read.geterror() : "");
  view = OIIO::ImageBufAlgo::channels(read, 3, {0, 1, 2});
  return "";
}

std::string unwritable(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (fs::is_directory(status)) return "cannot write " + file.string() + ": it is a folder";
  if (fs::exists(status) && !fs::is_regular_file(status))
    return "cannot write " + file.string() + ": not a regular file";
  // Creating a writer from the name only asks whether a format matches the extension; nothing is
  // opened yet.
  if (file.extension().empty() || !OIIO::ImageOutput::create(file.filename().string()))
    return "cannot write " + file.string() + ": its extension (" +
           (file.extension().empty() ? "none" : file.extension().string()) +
           ") names no image format";
  return "";
}

std::string replaceEncoded(const fs::path& file,
                           const std::function<bool(OIIO::ImageOutput& out)>& write) {
  auto out = OIIO::ImageOutput::create(file.filename().string());
  OIIO::Filesystem::IOVecOutput bytes;
  // The proxy must be set before write opens the output, so the encoded bytes collect in memory.
  // Closing comes before the buffer is used because a format may write its last bytes then; any
  // failure up to here leaves the target file untouched.
  if (!out || !out->set_ioproxy(&bytes) || !write(*out) || !out->close()) {
    const std::string reason = out ? out->geterror() : "";
    return "cannot write " + file.string() + ": " +
           (reason.empty() ? "the image library gave no reason" : reason);
  }
  std::string reason;
  if (!disk::replaceFile(file, std::span<const std::uint8_t>(bytes.buffer()), reason))
    return "cannot write " + file.string() + ": " + reason;
  return "";
}

std::string writeWhole(const OIIO::ImageBuf& image, const fs::path& file) {
  if (std::string problem = unwritable(file); !problem.empty()) return problem;
  return replaceEncoded(file, [&](OIIO::ImageOutput& out) {
    OIIO::ImageSpec layout = image.spec();
    // Only the file's layout becomes 8-bit; the image keeps its own pixels, and write converts
    // them on the way out.
    layout.set_format(OIIO::TypeDesc::UINT8);
    return out.open(file.string(), layout) && image.write(&out);
  });
}

}  // namespace hexaform::views
