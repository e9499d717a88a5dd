// frame_write OUT-FOLDER [RUNS]: the cost of writing one rendered 1920 x 1080 frame of the demo
// scene, in each format, and of its parts (sRGB bytes, PNG compression), with the file sizes;
// PNG also with other filters and levels, to show what the host's setting costs in size.
// Medians over RUNS (default 15).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "codec/codecs.h"
#include "median_time.h"
#include "render/image_output.h"
#include "render/ray_renderer.h"
#include "render/scene_adapter.h"
#include "scene/scene_file.h"

namespace {

namespace fs = std::filesystem;
using namespace hexaform;

void report(const char* what, double ms, std::uintmax_t bytes) {
  if (bytes)
    std::printf("%-34s %8.2f ms %10.0f KiB\n", what, ms, double(bytes) / 1024);
  else
    std::printf("%-34s %8.2f ms\n", what, ms);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: frame_write OUT-FOLDER [RUNS]\n");
    return 2;
  }
  const fs::path out = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  fs::create_directories(out);
  auto read = scene::loadScene(HEXAFORM_SOURCE_DIR "/examples/demo.hxf");
  if (!read.document) {
    std::fprintf(stderr, "%s\n", read.error.c_str());
    return 1;
  }
  const render::RenderScene scene = render::renderSceneOf(*read.document, 1920, 1080);
  render::RayRenderer renderer;
  render::Image image;
  const auto outcome = renderer.render(scene, {1920, 1080, 4}, image, {});
  if (outcome.status != render::RenderStatus::Completed) {
    std::fprintf(stderr, "render: %s\n", outcome.message.c_str());
    return 1;
  }

  std::vector<std::uint8_t> srgb;
  report("sRGB bytes", medianMilliseconds(runs, [&] { srgb = image.toSrgb8(); }), 0);
  const codec::PixelsView<std::uint8_t> pixels{srgb.data(), 1920, 1080, 3, 4};
  codec::Bytes bytes;
  using Filter = codec::PngCompression::Filter;
  struct Setting {
    const char* what;
    codec::PngCompression compression;
  } settings[] = {{"PNG encoding, Sub, level 1", {Filter::Sub, 1}},
                  {"PNG encoding, Up, level 1", {Filter::Up, 1}},
                  {"PNG encoding, Sub, level 2", {Filter::Sub, 2}},
                  {"PNG encoding, Sub, level 3", {Filter::Sub, 3}},
                  {"PNG encoding, Sub, level 4", {Filter::Sub, 4}},
                  {"PNG encoding, Sub, level 6", {Filter::Sub, 6}},
                  {"PNG encoding, Up, level 6", {Filter::Up, 6}},
                  {"PNG encoding, Sub, level 9", {Filter::Sub, 9}}};
  for (const Setting& s : settings) {
    const double ms =
        medianMilliseconds(runs, [&] { codec::encodePng(pixels, bytes, s.compression); });
    report(s.what, ms, bytes.size());
  }

  struct Written {
    const char* what;
    const char* name;
  } formats[] = {{"frame written as PNG", "frame.png"},
                 {"frame written as TIFF", "frame.tif"},
                 {"frame written as JPEG", "frame.jpg"},
                 {"frame written as EXR (half)", "frame.exr"}};
  for (const Written& w : formats) {
    const fs::path file = out / w.name;
    std::string error;
    const double ms = medianMilliseconds(
        runs, [&] { error = render::writeImage(image, file, render::ImageFormat::FromExtension); });
    if (!error.empty()) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    report(w.what, ms, fs::file_size(file));
  }
  return 0;
}
