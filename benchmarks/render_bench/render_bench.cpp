// Renders the demo scene at 1920 x 1080 on one thread and on all, then the same scene with
// POV-Ray at the same thread counts, and prints seconds, Mrays/s and the ratios.
//
//   render_bench [OUTPUT_FOLDER] [SAMPLES_PER_PIXEL]
//
// Anti-aliasing match: the ray tracer takes SAMPLES (default 4) jittered samples in a 2 x 2 grid
// on every pixel. POV-Ray runs with +AM1 +A0.0 +R2 +J1.0: every pixel whose first ray differs
// from a neighbour's at all is supersampled with a jittered 2 x 2 grid; flat areas (most of the
// sky) keep a single ray, so POV-Ray never does more work per pixel than the ray tracer.
#include <OpenImageIO/imageio.h>
#include <tbb/global_control.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "demo_scene.h"
#include "pov_scene.h"
#include "render/image_output.h"
#include "render/ray_renderer.h"
#include "render/scene_adapter.h"
#include "scene/evaluate.h"
#include "scene/scene_file.h"

namespace fs = std::filesystem;
using namespace hexaform::render;
using hexaform::render::bench::demoScene;
using hexaform::render::bench::povScene;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Timing {
  double seconds;
  std::uint64_t rays;
};

Timing renderOn(int threads, const RenderScene& scene, int samples, Image& image) {
  tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
  RayRenderer renderer;
  const auto start = std::chrono::steady_clock::now();
  const RenderOutcome r = renderer.render(scene, {kWidth, kHeight, samples}, image, {});
  const double seconds = secondsSince(start);
  if (r.status != RenderStatus::Completed)
    std::fprintf(stderr, "render failed: %s\n", r.message.c_str());
  return {seconds, r.rays};
}

// Wall time of one POV-Ray run, or a negative value when it fails.
double povrayOn(int threads, const fs::path& pov, const fs::path& png) {
  const std::string command = "povray -D -V -GA +I" + pov.string() + " +O" + png.string() + " +W" +
                              std::to_string(kWidth) + " +H" + std::to_string(kHeight) +
                              " +FN +AM1 +A0.0 +R2 +J1.0 File_Gamma=sRGB +WT" +
                              std::to_string(threads) + " > /dev/null 2>&1";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  const double seconds = secondsSince(start);
  return status == 0 ? seconds : -1;
}

// Mean absolute difference of two 8-bit pictures of equal size, in 0..255 per channel, so that
// the two renderers are seen to do the same work; negative when they cannot be compared.
double meanDifference(const fs::path& a, const fs::path& b) {
  std::vector<float> pixels[2];
  int size[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    auto in = OIIO::ImageInput::open((i == 0 ? a : b).string());
    if (!in) return -1;
    const auto& imageLayout = in->spec();
    size[i] = imageLayout.width * imageLayout.height;
    pixels[i].resize(std::size_t(size[i]) * 3);
    if (!in->read_image(0, 0, 0, 3, OIIO::TypeDesc::FLOAT, pixels[i].data())) return -1;
  }
  if (size[0] != size[1] || size[0] == 0) return -1;
  double sum = 0;
  for (std::size_t k = 0; k < pixels[0].size(); ++k) sum += std::fabs(pixels[0][k] - pixels[1][k]);
  return 255.0 * sum / double(pixels[0].size());
}

RenderScene sceneFromFile(const fs::path& file) {
  auto read = hexaform::scene::loadScene(file);
  if (!read.document) {
    std::fprintf(stderr, "%s\n", read.error.c_str());
    std::exit(1);
  }
  hexaform::scene::evaluate(*read.document);
  return renderSceneOf(*read.document, kWidth, kHeight);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path out = argc > 1 ? argv[1] : "render-bench";
  const int samples = argc > 2 ? std::atoi(argv[2]) : 4;
  fs::create_directories(out);
  const int all = int(std::thread::hardware_concurrency());
  // A scene file (the project's demo, say) seen through its render view, or the built-in scene.
  const RenderScene scene = argc > 3 ? sceneFromFile(argv[3]) : demoScene();

  std::printf("%s %d x %d, %d samples per pixel\n", argc > 3 ? argv[3] : "built-in scene", kWidth,
              kHeight, samples);
  Image image;
  // The scaling curve on the way from one thread to all; POV-Ray runs at both ends.
  std::vector<int> threads;
  for (int t = 1; t < all; t *= 2) threads.push_back(t);
  threads.push_back(all);
  std::vector<Timing> ours;
  for (int t : threads) {
    ours.push_back(renderOn(t, scene, samples, image));
    const Timing& m = ours.back();
    std::printf("ray tracer  %2d thread(s): %7.3f s  %7.2f Mrays/s  (%.1f Mrays)  scaling %.2fx\n",
                t, m.seconds, double(m.rays) / m.seconds / 1e6, double(m.rays) / 1e6,
                ours.front().seconds / m.seconds);
  }
  if (auto e = writeImage(image, out / "hexaform.png", ImageFormat::Png); !e.empty())
    std::fprintf(stderr, "%s\n", e.c_str());

  const fs::path pov = out / "demo.pov";
  std::ofstream(pov) << povScene(scene, kWidth, kHeight);
  for (std::size_t i : {std::size_t(0), threads.size() - 1}) {
    const double seconds = povrayOn(threads[i], pov, out / "povray.png");
    if (seconds < 0) {
      std::printf("POV-Ray     %2d thread(s): did not run (is povray installed?)\n", threads[i]);
      continue;
    }
    std::printf("POV-Ray     %2d thread(s): %7.3f s  -> ray tracer is %.1fx faster\n", threads[i],
                seconds, seconds / ours[i].seconds);
  }
  const double difference = meanDifference(out / "hexaform.png", out / "povray.png");
  if (difference >= 0)
    std::printf("pictures differ by %.2f of 255 per channel on average\n", difference);
  return 0;
}
