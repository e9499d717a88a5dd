#include "tracing_rates.h"

#include <tbb/enumerable_thread_specific.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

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

// The frame's tiles traced as the render traces them, on `threads` threads.
struct Frame {
  Frame(const RenderScene& scene, const RenderOptions& options, int threads)
      : built(device.get(), scene),
        tracer(scene, built, options),
        grid(options.width, options.height, tileSizeFor(options.width, options.height, threads)) {}
  EmbreeDevice device{rtcNewDevice(nullptr)};
  const EmbreeScene built;
  const TileTracer tracer;
  const TileGrid grid;
};

// Each band's rays as the render traced them: the camera rays as aimed, the shadow rays as
// shading made them.
std::vector<BandRays> recordTiles(const Frame& f, int first, int end, Image& image) {
  std::vector<std::vector<BandRays>> byTile(std::size_t(end - first));
  tbb::enumerable_thread_specific<BandRays> scratch;
  tbb::parallel_for(first, end, [&](int index) {
    BandRays& rays = scratch.local();
    const Tile tile = f.grid.tile(index);
    auto& bands = byTile[std::size_t(index - first)];
    for (int i = 0, n = f.tracer.bandCount(tile); i < n; ++i) {
      const Tile band = f.tracer.band(tile, i);
      f.tracer.aim(band, rays);
      BandRays r;
      r.camera = rays.camera;
      r.cameraLanes = rays.cameraLanes;
      r.cameraCount = rays.cameraCount;
      f.tracer.intersect(rays);
      f.tracer.shade(rays);
      r.shadowCount = rays.shadowCount;
      r.shadow = rays.shadow;
      f.tracer.occlude(rays);
      f.tracer.finish(band, rays, image);
      bands.push_back(std::move(r));
    }
  });
  std::vector<BandRays> out;
  for (auto& bands : byTile)
    for (auto& b : bands) out.push_back(std::move(b));
  return out;
}

// The minimal loop: every band's camera rays, then its shadow rays, traced by the render's own
// two tracing steps, and nothing else.
void traceRecorded(const TileTracer& tracer, std::vector<BandRays>& bands) {
  tbb::parallel_for(std::size_t(0), bands.size(), [&](std::size_t i) {
    tracer.intersect(bands[i]);
    tracer.occlude(bands[i]);
  });
}

std::uint64_t raysOf(const std::vector<BandRays>& bands) {
  std::uint64_t rays = 0;
  for (const BandRays& b : bands) rays += std::uint64_t(b.cameraCount + b.shadowCount);
  return rays;
}

// About this many camera rays are recorded at a time, some 15 MiB with their shadow rays: the
// copy a replay traces is made just before it and stays in the processor's shared cache, as a
// render's band stays in a core's own; traced from main memory, the ray tracer would wait on it.
constexpr int kChunkRays = 1 << 17;

// The frame a part at a time: each part recorded, then traced `runs` times from fresh copies,
// its best replay counted; answers rays per second over the whole frame.
double embreeAloneRate(const RenderScene& scene, const RenderOptions& options, int threads,
                       int runs) {
  const Frame f(scene, options, threads);
  Image image(options.width, options.height);
  const Tile t = f.grid.tile(0);
  const int tileRays = (t.x1 - t.x0) * (t.y1 - t.y0) * options.samplesPerPixel;
  const int tilesPerChunk = std::max(1, kChunkRays / tileRays);
  double seconds = 0;
  std::uint64_t rays = 0;
  std::vector<BandRays> bands;
  for (int first = 0; first < f.grid.count(); first += tilesPerChunk) {
    const std::vector<BandRays> recorded =
        recordTiles(f, first, std::min(f.grid.count(), first + tilesPerChunk), image);
    bands.resize(recorded.size());
    double best = 0;
    for (int run = 0; run < runs; ++run) {
      // Copied on the threads that trace, so that they are awake when the clock starts.
      tbb::parallel_for(std::size_t(0), recorded.size(), [&](std::size_t i) {
        bands[i].camera.assign(recorded[i].camera.begin(), recorded[i].camera.end());
        bands[i].cameraLanes.assign(recorded[i].cameraLanes.begin(), recorded[i].cameraLanes.end());
        bands[i].shadow.assign(recorded[i].shadow.begin(), recorded[i].shadow.end());
        bands[i].shadowCount = recorded[i].shadowCount;
      });
      const auto start = Clock::now();
      traceRecorded(f.tracer, bands);
      const double took = secondsSince(start);
      best = run == 0 ? took : std::min(best, took);
    }
    seconds += best;
    rays += raysOf(recorded);
  }
  return double(rays) / seconds;
}

// Rays per second inside the render's own tracing calls: every band is aimed and shaded as the
// render does it, and only the two tracing steps are timed.
double insideCallsRate(const RenderScene& scene, const RenderOptions& options, int threads,
                       int runs) {
  const Frame f(scene, options, threads);
  double best = 0;
  for (int run = 0; run < runs; ++run) {
    Image image(options.width, options.height);
    struct Work {
      BandRays rays;
      double tracing = 0;
      std::uint64_t traced = 0;
    };
    tbb::enumerable_thread_specific<Work> work;
    tbb::parallel_for(0, f.grid.count(), [&](int index) {
      Work& w = work.local();
      const Tile tile = f.grid.tile(index);
      for (int i = 0, n = f.tracer.bandCount(tile); i < n; ++i) {
        const Tile band = f.tracer.band(tile, i);
        f.tracer.aim(band, w.rays);
        auto start = Clock::now();
        f.tracer.intersect(w.rays);
        w.tracing += secondsSince(start);
        f.tracer.shade(w.rays);
        start = Clock::now();
        f.tracer.occlude(w.rays);
        w.tracing += secondsSince(start);
        w.traced += f.tracer.finish(band, w.rays, image);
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
  return {renderStepRate(scene, options, runs), embreeAloneRate(scene, options, threads, runs),
          insideCallsRate(scene, options, threads, runs)};
}

}  // namespace hexaform::render::bench
