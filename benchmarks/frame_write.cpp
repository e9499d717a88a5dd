// frame_write OUT-FOLDER [RUNS] [THREADS]: the cost of writing one rendered 1920 x 1080 frame of
// the demo scene, in each format, and of its parts (sRGB bytes, PNG compression), with the file
// sizes; PNG also with other filters and levels, to show what the host's setting costs in size;
// how far resident memory rises while the PNG is encoded; and the PNG encoding of a 1080p and a
// 320 x 180 frame on one thread and on THREADS (default 4). Medians over RUNS (default 15).
#include <tbb/task_arena.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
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

// A "Vm..." field of this process's status, in KiB.
long statusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  return -1;
}

// How far resident memory rises above where it stood while `work` runs, in KiB (the peak is
// reset first, so what ran before does not count).
long residentGrowthKiB(const std::function<void()>& work) {
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = statusKiB("VmRSS:");
  work();
  return statusKiB("VmHWM:") - before;
}

std::vector<std::uint8_t> renderedSrgb(const render::RenderScene& scene, int width, int height) {
  render::RayRenderer renderer;
  render::Image image;
  renderer.render(scene, {width, height, 4}, image, {});
  return image.toSrgb8();
}

// PNG encoding of one frame at the host's setting with one thread and with `threads` (the stripes
// it is cut into follow the threads there are).
void reportPngThreads(const char* what, const std::vector<std::uint8_t>& srgb, int width,
                      int height, int runs, int threads) {
  const codec::PixelsView<std::uint8_t> pixels{srgb.data(), width, height, 3, 4};
  codec::Bytes bytes;
  for (int t : {1, threads}) {
    tbb::task_arena arena(t);
    const double ms = arena.execute(
        [&] { return medianMilliseconds(runs, [&] { codec::encodePng(pixels, bytes); }); });
    std::printf("%-34s %8.2f ms %10zu bytes\n",
                (std::string(what) + ", " + std::to_string(t) + " thread(s)").c_str(), ms,
                bytes.size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: frame_write OUT-FOLDER [RUNS]\n");
    return 2;
  }
  const fs::path out = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  const int threads = argc > 3 ? std::max(1, std::atoi(argv[3])) : 4;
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
  // First, before other encodings leave freed memory behind for this one to reuse.
  const long growth = residentGrowthKiB([&] { codec::encodePng(pixels, bytes); });
  std::printf("%-34s %8ld KiB resident\n", "PNG encoding, memory rise", growth);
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
    const double ms =
        medianMilliseconds(runs, [&] { error = render::writeImage(image, file, nullptr); });
    if (!error.empty()) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    report(w.what, ms, fs::file_size(file));
  }

  reportPngThreads("PNG 1920 x 1080", srgb, 1920, 1080, runs, threads);
  const render::RenderScene small = render::renderSceneOf(*read.document, 320, 180);
  reportPngThreads("PNG 320 x 180", renderedSrgb(small, 320, 180), 320, 180, runs * 10, threads);
  return 0;
}
