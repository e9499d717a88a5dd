#include "ray_renderer.h"

#include <tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "camera_rays.h"
#include "tiles.h"

namespace hexaform::render {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A well-mixed 32-bit hash, so that jitter depends on the pixel and sample alone and a picture
// comes out the same on any number of threads.
std::uint32_t mix(std::uint32_t v) {
  v ^= v >> 16;
  v *= 0x7feb352dU;
  v ^= v >> 15;
  v *= 0x846ca68bU;
  v ^= v >> 16;
  return v;
}

float unitFloat(std::uint32_t bits) { return float(bits >> 8) * (1.0f / 16777216.0f); }

// Where sample k of n falls inside its pixel: one jittered point per cell of a near-square grid;
// a single sample takes the centre.
struct SampleGrid {
  int columns, rows, count;
  explicit SampleGrid(int n)
      : columns(int(std::ceil(std::sqrt(double(n))))),
        rows((n + columns - 1) / columns),
        count(n) {}

  void offset(int k, int px, int py, float& dx, float& dy) const {
    if (count == 1) {
      dx = dy = 0.5f;
      return;
    }
    const std::uint32_t seed = mix(std::uint32_t(px) * 73856093U ^ std::uint32_t(py) * 19349663U ^
                                   std::uint32_t(k) * 83492791U);
    dx = (float(k % columns) + unitFloat(seed)) / float(columns);
    dy = (float(k / columns) + unitFloat(mix(seed))) / float(rows);
  }
};

RTCRay embreeRay(Vec3 origin, Vec3 direction, float reach) {
  RTCRay r{};
  r.org_x = origin.x;
  r.org_y = origin.y;
  r.org_z = origin.z;
  r.dir_x = direction.x;
  r.dir_y = direction.y;
  r.dir_z = direction.z;
  r.tnear = 0;
  r.tfar = reach;
  r.mask = ~0u;
  return r;
}

RTCRayHit cameraRay(const Ray& r) {
  RTCRayHit h{};
  h.ray = embreeRay(r.origin, r.direction, kInfinity);
  h.hit.geomID = RTC_INVALID_GEOMETRY_ID;
  h.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
  return h;
}

// The rays of one tile row, traced as streams so that Embree can bundle them into packets:
// first every sample's camera ray, then the shadow rays of all their hits.
struct RowRays {
  std::vector<RTCRayHit> camera;  // the row's samples, pixel by pixel
  std::vector<Color> color;       // per camera ray
  std::vector<RTCRay> shadow;
  std::vector<int> shadowOwner;   // the camera ray each shadow ray serves
  std::vector<Color> shadowGain;  // the light it brings when nothing blocks it
};

// Traces one frame: every tile's pixels, each the average of its samples.
class FrameTracer {
 public:
  FrameTracer(const RenderScene& scene, const EmbreeScene& built, const RenderOptions& options,
              Image& image)
      : scene_(scene),
        built_(built),
        rays_(scene.camera, options.width, options.height),
        samples_(options.samplesPerPixel),
        spread_(scene.camera.sensorWidth / scene.camera.focalLength / float(options.width)),
        image_(image) {}

  void traceTile(const Tile& tile) {
    RowRays row;
    std::uint64_t rays = 0;
    for (int y = tile.y0; y < tile.y1; ++y) rays += traceRow(tile.x0, tile.x1, y, row);
    rayCount_.fetch_add(rays, std::memory_order_relaxed);
  }

  std::uint64_t rayCount() const { return rayCount_.load(); }

 private:
  // Renders pixels x0..x1 of row y; returns the number of rays traced.
  std::uint64_t traceRow(int x0, int x1, int y, RowRays& row) const {
    const int perPixel = samples_.count;
    const int n = (x1 - x0) * perPixel;
    row.camera.resize(n);
    for (int i = 0; i < n; ++i) {
      const int x = x0 + i / perPixel;
      float dx, dy;
      samples_.offset(i % perPixel, x, y, dx, dy);
      row.camera[i] = cameraRay(rays_.through(float(x) + dx, float(y) + dy));
    }
    RTCIntersectContext coherent;
    rtcInitIntersectContext(&coherent);
    coherent.flags = RTC_INTERSECT_CONTEXT_FLAG_COHERENT;
    rtcIntersect1M(built_.handle(), &coherent, row.camera.data(), unsigned(n), sizeof(RTCRayHit));

    row.color.assign(n, scene_.background);
    row.shadow.clear();
    row.shadowOwner.clear();
    row.shadowGain.clear();
    for (int i = 0; i < n; ++i)
      if (row.camera[i].hit.geomID != RTC_INVALID_GEOMETRY_ID) light(i, row);
    const std::size_t shadows = row.shadow.size();
    if (shadows > 0) {
      RTCIntersectContext incoherent;
      rtcInitIntersectContext(&incoherent);
      rtcOccluded1M(built_.handle(), &incoherent, row.shadow.data(), unsigned(shadows),
                    sizeof(RTCRay));
      for (std::size_t j = 0; j < shadows; ++j)
        if (row.shadow[j].tfar != -kInfinity) row.color[row.shadowOwner[j]] += row.shadowGain[j];
    }

    for (int x = x0; x < x1; ++x) image_.at(x, y) = average(row, (x - x0) * perPixel);
    return std::uint64_t(n) + shadows;
  }

  // Ambient and unshadowed light of camera ray i go straight into its colour; light that a shadow
  // ray must confirm waits in the row's shadow rays.
  void light(int i, RowRays& row) const {
    const RTCRayHit& h = row.camera[i];
    const SurfaceHit s = built_.surfaceOf(h, spread_);
    const Material& m = s.material;
    row.color[i] = scene_.ambient * m.diffuse + s.emission;
    const Vec3 toViewer = normalize(Vec3{-h.ray.dir_x, -h.ray.dir_y, -h.ray.dir_z});
    const bool glossy = m.specular.x > 0 || m.specular.y > 0 || m.specular.z > 0;
    const float bias =
        1e-4f *
        (1.0f + std::max({std::fabs(s.point.x), std::fabs(s.point.y), std::fabs(s.point.z)}));
    const Vec3 start = s.point + s.normal * bias;
    for (const PointLight& lamp : scene_.lights) {
      const Vec3 toLight = lamp.position - start;
      const float distance = length(toLight);
      if (distance <= bias) continue;
      const Vec3 l = toLight * (1.0f / distance);
      const float facing = dot(s.normal, l);
      if (facing <= 0) continue;
      const Color radiance = lamp.color * lamp.intensity;
      Color gain = m.diffuse * radiance * facing;
      if (glossy) {
        const float highlight = std::max(0.0f, dot(s.normal, normalize(l + toViewer)));
        gain += m.specular * radiance * std::pow(highlight, m.shininess);
      }
      if (!lamp.castsShadows) {
        row.color[i] += gain;
        continue;
      }
      row.shadow.push_back(embreeRay(start, l, distance - bias));
      row.shadowOwner.push_back(i);
      row.shadowGain.push_back(gain);
    }
  }

  Rgba average(const RowRays& row, int first) const {
    Color sum{};
    int hits = 0;
    for (int k = first; k < first + samples_.count; ++k) {
      sum += row.color[k];
      hits += row.camera[k].hit.geomID != RTC_INVALID_GEOMETRY_ID;
    }
    const float w = 1.0f / float(samples_.count);
    return {sum.x * w, sum.y * w, sum.z * w, float(hits) * w};
  }

  const RenderScene& scene_;
  const EmbreeScene& built_;
  CameraRays rays_;
  SampleGrid samples_;
  float spread_;  // the angle one pixel subtends
  Image& image_;
  std::atomic<std::uint64_t> rayCount_{0};
};

}  // namespace

// The shapes an acceleration structure was built from, kept to tell whether the next scene can
// use it.
struct RayRenderer::BuiltShapes {
  BuiltShapes(RTCDevice device, const RenderScene& scene)
      : shapes(shapesOf(scene)), embree(device, shapes) {}
  RenderScene shapes;  // holds the buffers the acceleration structure reads: declared first
  EmbreeScene embree;
};

RayRenderer::RayRenderer() : device_(rtcNewDevice(nullptr)) {}

std::shared_ptr<const RayRenderer::BuiltShapes> RayRenderer::shapesFor(const RenderScene& scene) {
  {
    std::lock_guard lock(lastMutex_);
    if (last_ && sameShapes(last_->shapes, scene)) return last_;
    last_.reset();  // not kept beside the new one: renders still using it hold their own
  }
  // Built outside the lock, so that a second job's render need not wait for this one's build.
  auto built = std::make_shared<const BuiltShapes>(device_.get(), scene);
  scenesBuilt_.fetch_add(1);
  if (built->embree.error().empty()) {
    std::lock_guard lock(lastMutex_);
    last_ = built;
  }
  return built;
}

RenderOutcome RayRenderer::render(const RenderScene& scene, const RenderOptions& options,
                                  Image& image, const RenderHooks& hooks) {
  image = Image();
  if (auto p = optionsProblem(options); !p.empty()) return {RenderStatus::Failed, p};
  if (auto p = sceneProblem(scene); !p.empty()) return {RenderStatus::Failed, p};
  if (!device_) return {RenderStatus::Failed, "the ray tracer could not start"};

  const std::shared_ptr<const BuiltShapes> built = shapesFor(scene);
  if (!built->embree.error().empty()) return {RenderStatus::Failed, built->embree.error()};

  image = Image(options.width, options.height);
  FrameTracer tracer(scene, built->embree, options, image);
  const TileGrid grid(
      options.width, options.height,
      tileSizeFor(options.width, options.height, tbb::this_task_arena::max_concurrency()));
  const RenderStatus status = runTiles(
      grid, hooks, [&](const Tile& t) { tracer.traceTile(t); }, TileThreads::All);
  return {status, status == RenderStatus::Stopped ? "stopped" : "", tracer.rayCount()};
}

}  // namespace hexaform::render
