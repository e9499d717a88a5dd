#include "ray_renderer.h"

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
      : columns(int(std::ceil(std::sqrt(double(n))))), rows((n + columns - 1) / columns), count(n) {}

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

RTCRayHit cameraRay(const Ray& r) {
  RTCRayHit h{};
  h.ray.org_x = r.origin.x;
  h.ray.org_y = r.origin.y;
  h.ray.org_z = r.origin.z;
  h.ray.dir_x = r.direction.x;
  h.ray.dir_y = r.direction.y;
  h.ray.dir_z = r.direction.z;
  h.ray.tnear = 0;
  h.ray.tfar = kInfinity;
  h.ray.mask = ~0u;
  h.hit.geomID = RTC_INVALID_GEOMETRY_ID;
  h.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
  return h;
}

// Traces one frame: every tile's pixels, each the average of its samples.
class FrameTracer {
 public:
  FrameTracer(const RenderScene& scene, const EmbreeScene& built, const RenderOptions& options,
              Image& image)
      : scene_(scene),
        built_(built),
        rays_(scene.camera, options.width, options.height),
        samples_(options.samplesPerPixel),
        image_(image) {}

  void traceTile(const Tile& tile) {
    std::uint64_t rays = 0;
    for (int y = tile.y0; y < tile.y1; ++y)
      for (int x = tile.x0; x < tile.x1; ++x) image_.at(x, y) = tracePixel(x, y, rays);
    rayCount_.fetch_add(rays, std::memory_order_relaxed);
  }

  std::uint64_t rayCount() const { return rayCount_.load(); }

 private:
  Rgba tracePixel(int x, int y, std::uint64_t& rays) const {
    Color sum{};
    int hits = 0;
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    context.flags = RTC_INTERSECT_CONTEXT_FLAG_COHERENT;
    for (int k = 0; k < samples_.count; ++k) {
      float dx, dy;
      samples_.offset(k, x, y, dx, dy);
      RTCRayHit h = cameraRay(rays_.through(float(x) + dx, float(y) + dy));
      rtcIntersect1(built_.handle(), &context, &h);
      ++rays;
      if (h.hit.geomID == RTC_INVALID_GEOMETRY_ID) {
        sum += scene_.background;
        continue;
      }
      sum += shade(built_.surfaceOf(h), Vec3{h.ray.dir_x, h.ray.dir_y, h.ray.dir_z}, rays);
      ++hits;
    }
    const float w = 1.0f / float(samples_.count);
    return {sum.x * w, sum.y * w, sum.z * w, float(hits) * w};
  }

  Color shade(const SurfaceHit& s, Vec3 direction, std::uint64_t& rays) const {
    const Material& m = *s.material;
    Color c = scene_.ambient * m.diffuse;
    const Vec3 toViewer = normalize(-direction);
    const bool glossy = m.specular.x > 0 || m.specular.y > 0 || m.specular.z > 0;
    const float bias = 1e-4f * (1.0f + std::max({std::fabs(s.point.x), std::fabs(s.point.y),
                                                 std::fabs(s.point.z)}));
    const Vec3 start = s.point + s.normal * bias;
    for (const PointLight& light : scene_.lights) {
      const Vec3 toLight = light.position - start;
      const float distance = length(toLight);
      if (distance <= bias) continue;
      const Vec3 l = toLight * (1.0f / distance);
      const float facing = dot(s.normal, l);
      if (facing <= 0) continue;
      if (light.castsShadows) {
        ++rays;
        if (blocked(start, l, distance - bias)) continue;
      }
      const Color radiance = light.color * light.intensity;
      c += m.diffuse * radiance * facing;
      if (glossy) {
        const float highlight = std::max(0.0f, dot(s.normal, normalize(l + toViewer)));
        c += m.specular * radiance * std::pow(highlight, m.shininess);
      }
    }
    return c;
  }

  bool blocked(Vec3 from, Vec3 direction, float distance) const {
    RTCRay r{};
    r.org_x = from.x;
    r.org_y = from.y;
    r.org_z = from.z;
    r.dir_x = direction.x;
    r.dir_y = direction.y;
    r.dir_z = direction.z;
    r.tnear = 0;
    r.tfar = distance;
    r.mask = ~0u;
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    rtcOccluded1(built_.handle(), &context, &r);
    return r.tfar == -kInfinity;
  }

  const RenderScene& scene_;
  const EmbreeScene& built_;
  CameraRays rays_;
  SampleGrid samples_;
  Image& image_;
  std::atomic<std::uint64_t> rayCount_{0};
};

}  // namespace

RayRenderer::RayRenderer() : device_(rtcNewDevice(nullptr)) {}

RenderOutcome RayRenderer::render(const RenderScene& scene, const RenderOptions& options,
                                  Image& image, const RenderHooks& hooks) {
  image = Image();
  if (auto p = optionsProblem(options); !p.empty()) return {RenderStatus::Failed, p};
  if (auto p = sceneProblem(scene); !p.empty()) return {RenderStatus::Failed, p};
  if (!device_) return {RenderStatus::Failed, "the ray tracer could not start"};

  EmbreeScene built(device_.get(), scene);
  if (!built.error().empty()) return {RenderStatus::Failed, built.error()};

  image = Image(options.width, options.height);
  FrameTracer tracer(scene, built, options, image);
  const TileGrid grid(options.width, options.height);
  const RenderStatus status = runTiles(grid, hooks, [&](const Tile& t) { tracer.traceTile(t); });
  return {status, status == RenderStatus::Stopped ? "stopped" : "", tracer.rayCount()};
}

}  // namespace hexaform::render
