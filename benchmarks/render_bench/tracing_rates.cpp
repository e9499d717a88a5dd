#include "tracing_rates.h"

#include <tbb/enumerable_thread_specific.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "render/ray_renderer.h"
#include "render/tile_tracer.h"

namespace hexaform::render::bench {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Rays per second of one render call on a renderer that has built the scene already.
double renderStepRate(const RenderScene& scene, const RenderOptions& options, int runs) {
  RayRenderer renderer;
  Image image;
  renderer.render(scene, options, image, {});  // builds the structure
  double best = 0;
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    const RenderOutcome r = renderer.render(scene, options, image, {});
    const double seconds = secondsSince(start);
    if (r.status != RenderStatus::Completed) {
      std::fprintf(stderr, "render_bench: render failed: %s\n", r.message.c_str());
      std::exit(1);
    }
    best = std::max(best, double(r.rays) / seconds);
  }
  return best;
}

// Rays per second inside the ray tracer's calls: every band is aimed and shaded as the render
// does it, and only the two tracing steps are timed.
double embreeRate(const RenderScene& scene, const RenderOptions& options, int threads, int runs) {
  EmbreeDevice device(rtcNewDevice(nullptr));
  const EmbreeScene built(device.get(), scene);
  const TileTracer tracer(scene, built, options);
  const TileGrid grid(options.width, options.height,
                      tileSizeFor(options.width, options.height, threads));
  double best = 0;
  for (int run = 0; run < runs; ++run) {
    Image image(options.width, options.height);
    struct Work {
      BandRays rays;
      double tracing = 0;
      std::uint64_t traced = 0;
    };
    tbb::enumerable_thread_specific<Work> work;
    tbb::parallel_for(0, grid.count(), [&](int index) {
      Work& w = work.local();
      const Tile tile = grid.tile(index);
      for (int i = 0, n = tracer.bandCount(tile); i < n; ++i) {
        const Tile band = tracer.band(tile, i);
        tracer.aim(band, w.rays);
        auto start = Clock::now();
        tracer.intersect(w.rays);
        w.tracing += secondsSince(start);
        tracer.shade(w.rays);
        start = Clock::now();
        tracer.occlude(w.rays);
        w.tracing += secondsSince(start);
        w.traced += tracer.finish(band, w.rays, image);
      }
    });
    double tracing = 0;
    std::uint64_t traced = 0;
    for (const Work& w : work) tracing += w.tracing, traced += w.traced;
    best = std::max(best, double(traced) / (tracing / threads));
  }
  return best;
}

}  // namespace

TracingRates tracingRates(const RenderScene& scene, int width, int height, int samples, int threads,
                          int runs) {
  tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
  const RenderOptions options{width, height, samples};
  return {renderStepRate(scene, options, runs), embreeRate(scene, options, threads, runs)};
}

}  // namespace hexaform::render::bench
