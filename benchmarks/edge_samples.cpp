// edge_samples [WIDTH HEIGHT]: how far the demo's edges rendered at a few sample counts are from
// a 256-sample reference, to choose the samples a new document renders with. Edge pixels are
// those where the reference differs from a neighbour by more than 16/255 in a channel; the error
// is the mean absolute difference of their sRGB channels, in units of 1/255. Prints each count's
// error and time and the smallest count whose error is below 1.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "render/ray_renderer.h"
#include "render/scene_adapter.h"
#include "scene/scene_file.h"

namespace {

using namespace hexaform;

struct Picture {
  std::vector<std::uint8_t> srgb;  // four channels a pixel
  double seconds = 0;
};

Picture rendered(const render::RenderScene& scene, int width, int height, int samples) {
  render::RayRenderer renderer;
  render::Image image;
  const auto start = std::chrono::steady_clock::now();
  renderer.render(scene, {width, height, samples}, image, {});
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return {image.toSrgb8(), took.count()};
}

// The pixels where the reference shows an edge: a step to a right or lower neighbour.
std::vector<std::size_t> edgePixels(const std::vector<std::uint8_t>& ref, int width, int height) {
  auto step = [&](std::size_t a, std::size_t b) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(ref[4 * a + c]) - int(ref[4 * b + c])) > 16) return true;
    return false;
  };
  std::vector<std::size_t> edges;
  for (int y = 0; y + 1 < height; ++y)
    for (int x = 0; x + 1 < width; ++x) {
      const std::size_t i = std::size_t(y) * width + x;
      if (step(i, i + 1) || step(i, i + width)) edges.push_back(i);
    }
  return edges;
}

double edgeError(const std::vector<std::uint8_t>& ref, const std::vector<std::uint8_t>& pic,
                 const std::vector<std::size_t>& edges) {
  double sum = 0;
  for (std::size_t i : edges)
    for (int c = 0; c < 3; ++c) sum += std::abs(int(ref[4 * i + c]) - int(pic[4 * i + c]));
  return edges.empty() ? 0 : sum / (3.0 * double(edges.size()));
}

}  // namespace

int main(int argc, char** argv) {
  auto read = scene::loadScene(HEXAFORM_SOURCE_DIR "/examples/demo.hxf");
  if (!read.document) {
    std::fprintf(stderr, "%s\n", read.error.c_str());
    return 1;
  }
  const scene::Settings& settings = read.document->activeRenderData()->settings;
  const int width = argc > 2 ? std::atoi(argv[1]) : settings.getInt(RS_WIDTH);
  const int height = argc > 2 ? std::atoi(argv[2]) : settings.getInt(RS_HEIGHT);
  if (width < 1 || height < 1) {
    std::fprintf(stderr, "usage: edge_samples [WIDTH HEIGHT]\n");
    return 2;
  }
  const render::RenderScene scene = render::renderSceneOf(*read.document, width, height);
  const Picture reference = rendered(scene, width, height, 256);
  const auto edges = edgePixels(reference.srgb, width, height);
  std::printf("demo at %d x %d, %zu edge pixels; 256 samples: %.3f s\n", width, height,
              edges.size(), reference.seconds);
  std::printf("%8s %12s %10s\n", "samples", "error/255", "seconds");
  int chosen = 0;
  for (int samples : {1, 4, 9, 16, 25, 36, 49, 64}) {
    const Picture p = rendered(scene, width, height, samples);
    const double error = edgeError(reference.srgb, p.srgb, edges);
    std::printf("%8d %12.3f %10.3f\n", samples, error, p.seconds);
    if (!chosen && error < 1) chosen = samples;
  }
  if (chosen)
    std::printf("smallest count below 1/255: %d\n", chosen);
  else
    std::printf("no count tried is below 1/255\n");
  return 0;
}
