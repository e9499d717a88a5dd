#include "views/interlace.h"

#include <OpenImageIO/imagebufalgo.h>
#include <tbb/parallel_for.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <set>

#include "views/resample.h"

namespace hexaform::views {

namespace fs = std::filesystem;

namespace {

float toLinear(float v) {
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float toSrgb(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}

std::string cameraFolder(int camera) {
  char name[16];
  std::snprintf(name, sizeof name, "cam%03d", camera);
  return name;
}

// Samples of the views at the panel's pixels.
struct Sampler {
  const Panel& panel;
  std::vector<const float*> pictures;  // camera 1 first
  int width;
  Taps columns, rows;

  Sampler(const Panel& p, const Views& views)
      : panel(p),
        width(views.front().spec().width),
        columns(views.front().spec().width, p.width),
        rows(views.front().spec().height, p.height) {
    for (const auto& view : views)
      pictures.push_back(static_cast<const float*>(view.localpixels()));
  }
  float at(int view, int x, int y, int component) const {
    return sample(pictures[panel.cameras[view] - 1], width, columns, rows, x, y, component);
  }
};

// The component of one subpixel: the selected view's, or the mix of the two nearest views'
// centres when blending (a view's centre lies halfway across its share of the lens).
float subpixel(const Sampler& views, int x, int c, int l) {
  const Panel& panel = views.panel;
  const int component = componentOf(panel, c);
  const LensPosition at = lensPosition(panel, 3 * x + c, l);
  if (!panel.blend) return views.at(at.view, x, l, component);
  const double fromCentre = at.within - 0.5;
  const int other = (at.view + (fromCentre < 0 ? panel.views - 1 : 1)) % panel.views;
  const float w = float(std::abs(fromCentre));
  return toSrgb((1 - w) * toLinear(views.at(at.view, x, l, component)) +
                w * toLinear(views.at(other, x, l, component)));
}

}  // namespace

OIIO::ImageBuf interlace(const Panel& panel, const Views& views) {
  const Sampler sampler(panel, views);
  OIIO::ImageBuf out(OIIO::ImageSpec(panel.width, panel.height, 3, OIIO::TypeDesc::FLOAT));
  float* pixels = static_cast<float*>(out.localpixels());
  tbb::parallel_for(0, panel.height, [&](int y) {
    float* row = pixels + std::size_t(y) * panel.width * 3;
    for (int x = 0; x < panel.width; ++x)
      for (int c = 0; c < 3; ++c) row[3 * x + componentOf(panel, c)] = subpixel(sampler, x, c, y);
  });
  return out;
}

std::vector<Frame> findFrames(const fs::path& out, int cameras, std::vector<std::string>& missing) {
  std::map<std::string, std::set<int>> holders;
  for (int camera = 1; camera <= cameras; ++camera) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(out / cameraFolder(camera), ec)) {
      const std::string name = entry.path().filename().string();
      if (name.empty() || name[0] == '.' || !entry.is_regular_file(ec)) continue;
      holders[name].insert(camera);
    }
  }
  std::vector<Frame> frames;
  for (const auto& [name, have] : holders) {
    if (int(have.size()) < cameras) {
      std::string lacking;
      for (int camera = 1; camera <= cameras; ++camera)
        if (!have.count(camera)) lacking += (lacking.empty() ? "" : ", ") + cameraFolder(camera);
      missing.push_back(name + ": no " + lacking);
      continue;
    }
    Frame frame{name, {}};
    for (int camera = 1; camera <= cameras; ++camera)
      frame.views.push_back(out / cameraFolder(camera) / name);
    frames.push_back(std::move(frame));
  }
  return frames;
}

std::string readView(const fs::path& file, OIIO::ImageBuf& view) {
  OIIO::ImageBuf read(file.string());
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
  if (file.extension().empty() || !OIIO::ImageOutput::create(file.filename().string()))
    return "cannot write " + file.string() + ": its extension (" +
           (file.extension().empty() ? "none" : file.extension().string()) +
           ") names no image format";
  return "";
}

std::string writeWhole(const OIIO::ImageBuf& image, const fs::path& file) {
  if (std::string problem = unwritable(file); !problem.empty()) return problem;
  static std::atomic<int> serial{0};
  const fs::path temporary =
      file.parent_path() / ("." + file.stem().string() + ".partial-" + std::to_string(getpid()) +
                            "-" + std::to_string(serial++) + file.extension().string());
  std::error_code ec;
  if (!image.write(temporary.string(), OIIO::TypeDesc::UINT8)) {
    fs::remove(temporary, ec);
    const std::string reason = image.geterror();
    return "cannot write " + file.string() + ": " +
           (reason.empty() ? "the image library gave no reason" : reason);
  }
  fs::rename(temporary, file, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return "cannot write " + file.string() + ": " + ec.message();
  }
  return "";
}

}  // namespace hexaform::views
