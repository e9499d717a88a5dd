#include "tile_tracer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lane_loops.h"

namespace hexaform::render {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// About this many camera rays per band: with their hits, colours and shadow rays some 150 KiB,
// which a core's own cache holds while the band is shaded.
constexpr int kBandRays = 1024;

// A well-mixed 32-bit hash.
std::uint32_t mix(std::uint32_t v) {
  v ^= v >> 16;
  v *= 0x7feb352dU;
  v ^= v >> 15;
  v *= 0x846ca68bU;
  v ^= v >> 16;
  return v;
}

float unitFloat(std::uint32_t bits) { return float(bits >> 8) * (1.0f / 16777216.0f); }

// Embree's mask of the lanes in use when `used` of a packet's eight are.
struct Lanes {
  int valid[kPacketSize];
  explicit Lanes(int used) {
    for (int j = 0; j < kPacketSize; ++j) valid[j] = j < used ? -1 : 0;
  }
};

int packetsFor(int rays) { return (rays + kPacketSize - 1) / kPacketSize; }

// What every ray of a packet starts with, whatever it is aimed at.
void clearRays(RTCRay8& r) {
  for (int j = 0; j < kPacketSize; ++j) {
    r.tnear[j] = 0;
    r.time[j] = 0;
    r.mask[j] = ~0u;
    r.id[j] = 0;
    r.flags[j] = 0;
  }
}

}  // namespace

SampleGrid::SampleGrid(int n)
    : columns_(int(std::ceil(std::sqrt(double(n))))),
      rows_((n + columns_ - 1) / columns_),
      count_(n) {
  for (int k = 0; k < n; ++k) {
    column_.push_back(float(k % columns_));
    row_.push_back(float(k / columns_));
  }
}

LANE_LOOPS void SampleGrid::offsets(const int* k, const int* px, const int* py, float* dx,
                                    float* dy) const {
  if (count_ == 1) {
    std::fill_n(dx, kPacketSize, 0.5f);
    std::fill_n(dy, kPacketSize, 0.5f);
    return;
  }
  float column[kPacketSize], row[kPacketSize];
  for (int j = 0; j < kPacketSize; ++j) {
    column[j] = column_[std::size_t(k[j])];
    row[j] = row_[std::size_t(k[j])];
  }
  for (int j = 0; j < kPacketSize; ++j) {
    const std::uint32_t seed =
        mix(std::uint32_t(px[j]) * 73856093U ^ std::uint32_t(py[j]) * 19349663U ^
            std::uint32_t(k[j]) * 83492791U);
    dx[j] = (column[j] + unitFloat(seed)) / float(columns_);
    dy[j] = (row[j] + unitFloat(mix(seed))) / float(rows_);
  }
}

TileTracer::TileTracer(const RenderScene& scene, const EmbreeScene& built,
                       const RenderOptions& options)
    : scene_(scene),
      built_(built),
      view_(scene.camera, options.width, options.height),
      samples_(options.samplesPerPixel),
      spread_(scene.camera.sensorWidth / scene.camera.focalLength / float(options.width)) {}

int TileTracer::bandRows(const Tile& tile) const {
  return std::max(1, kBandRays / std::max(1, (tile.x1 - tile.x0) * samples_.count()));
}

int TileTracer::bandCount(const Tile& tile) const {
  const int rows = bandRows(tile);
  return (tile.y1 - tile.y0 + rows - 1) / rows;
}

Tile TileTracer::band(const Tile& tile, int index) const {
  const int rows = bandRows(tile);
  const int y0 = tile.y0 + index * rows;
  return {tile.x0, y0, tile.x1, std::min(tile.y1, y0 + rows)};
}

std::uint64_t TileTracer::traceTile(const Tile& tile, BandRays& rays, Image& image) const {
  std::uint64_t traced = 0;
  for (int i = 0, n = bandCount(tile); i < n; ++i) {
    const Tile b = band(tile, i);
    aim(b, rays);
    intersect(rays);
    shade(rays);
    occlude(rays);
    traced += finish(b, rays, image);
  }
  return traced;
}

LANE_LOOPS void TileTracer::aim(const Tile& b, BandRays& rays) const {
  const int perPixel = samples_.count();
  const int count = (b.x1 - b.x0) * (b.y1 - b.y0) * perPixel;
  const int packets = packetsFor(count);
  rays.camera.resize(std::size_t(packets));
  rays.cameraCount = count;
  const Vec3 origin = view_.origin();
  // The pixel and sample of the next ray, stepped along instead of divided out of its number.
  int x = b.x0, y = b.y0, k = 0;
  for (int p = 0; p < packets; ++p) {
    int px[kPacketSize], py[kPacketSize], sample[kPacketSize];
    for (int j = 0; j < kPacketSize; ++j) {
      px[j] = x, py[j] = y, sample[j] = k;
      if (++k == perPixel) {
        k = 0;
        if (++x == b.x1) x = b.x0, ++y;  // past the band's end only in a last packet's spare lanes
      }
    }
    float dx[kPacketSize], dy[kPacketSize];
    samples_.offsets(sample, px, py, dx, dy);
    RTCRayHit8& h = rays.camera[std::size_t(p)];
    clearRays(h.ray);
    float across[kPacketSize], down[kPacketSize];
    for (int j = 0; j < kPacketSize; ++j)
      across[j] = float(px[j]) + dx[j], down[j] = float(py[j]) + dy[j];
    view_.directions(kPacketSize, across, down, h.ray.dir_x, h.ray.dir_y, h.ray.dir_z);
    for (int j = 0; j < kPacketSize; ++j) {
      storeLane(h.ray.org_x, h.ray.org_y, h.ray.org_z, j, origin);
      h.ray.tfar[j] = kInfinity;
      h.hit.geomID[j] = RTC_INVALID_GEOMETRY_ID;
      h.hit.instID[0][j] = RTC_INVALID_GEOMETRY_ID;
    }
  }
}

void TileTracer::intersect(BandRays& rays) const {
  RTCIntersectContext coherent;
  rtcInitIntersectContext(&coherent);
  coherent.flags = RTC_INTERSECT_CONTEXT_FLAG_COHERENT;
  for (int p = 0, n = packetsFor(rays.cameraCount); p < n; ++p) {
    const Lanes lanes(rays.cameraCount - p * kPacketSize);
    rtcIntersect8(lanes.valid, built_.handle(), &coherent, &rays.camera[std::size_t(p)]);
  }
}

void TileTracer::shade(BandRays& rays) const {
  const int count = rays.cameraCount;
  rays.color.resize(std::size_t(count));
  // Room for a shadow ray per camera ray and light, filled from the front.
  const std::size_t most = std::size_t(count) * scene_.lights.size();
  rays.shadow.resize(std::size_t(packetsFor(int(most))));
  rays.shadowOwner.resize(most);
  rays.shadowGain.resize(most);
  rays.shadowCount = 0;
  for (int p = 0, n = packetsFor(count); p < n; ++p) shadePacket(p, rays);
}

// Ambient and unshadowed light of the packet's rays go straight into their colours; light that a
// shadow ray must confirm waits in the band's shadow rays. Lane by lane in loops over the packet
// that the compiler can run side by side; only the highlight's power is taken one lane at a time.
LANE_LOOPS void TileTracer::shadePacket(int p, BandRays& rays) const {
  const RTCRayHit8& h = rays.camera[std::size_t(p)];
  const int first = p * kPacketSize;
  const int used = std::min(kPacketSize, rays.cameraCount - first);
  PacketSurfaces s;
  built_.surfacesOf(h, spread_, s);
  float startX[kPacketSize], startY[kPacketSize], startZ[kPacketSize], bias[kPacketSize];
  for (int j = 0; j < kPacketSize; ++j) {
    bias[j] = 1e-4f * (1.0f + std::max(std::max(std::fabs(s.pointX[j]), std::fabs(s.pointY[j])),
                                       std::fabs(s.pointZ[j])));
    startX[j] = s.pointX[j] + s.normalX[j] * bias[j];
    startY[j] = s.pointY[j] + s.normalY[j] * bias[j];
    startZ[j] = s.pointZ[j] + s.normalZ[j] * bias[j];
  }
  for (int j = 0; j < used; ++j)
    rays.color[std::size_t(first + j)] =
        s.material[j] ? scene_.ambient * s.material[j]->diffuse + s.emission[j] : scene_.background;
  for (const PointLight& lamp : scene_.lights) {
    const Color radiance = lamp.color * lamp.intensity;
    float lX[kPacketSize], lY[kPacketSize], lZ[kPacketSize], distance[kPacketSize],
        facing[kPacketSize];
    for (int j = 0; j < kPacketSize; ++j) {
      const float x = lamp.position.x - startX[j], y = lamp.position.y - startY[j],
                  z = lamp.position.z - startZ[j];
      distance[j] = std::sqrt(x * x + y * y + z * z);
      const float inverse = 1.0f / distance[j];
      lX[j] = x * inverse;
      lY[j] = y * inverse;
      lZ[j] = z * inverse;
      facing[j] = s.normalX[j] * lX[j] + s.normalY[j] * lY[j] + s.normalZ[j] * lZ[j];
    }
    for (int j = 0; j < used; ++j) {
      const Material* m = s.material[j];
      if (!m || distance[j] <= bias[j] || facing[j] <= 0) continue;
      const Vec3 l{lX[j], lY[j], lZ[j]};
      Color gain = m->diffuse * radiance * facing[j];
      if (m->specular.x > 0 || m->specular.y > 0 || m->specular.z > 0) {
        const Vec3 toViewer = normalize(Vec3{-h.ray.dir_x[j], -h.ray.dir_y[j], -h.ray.dir_z[j]});
        const Vec3 normal{s.normalX[j], s.normalY[j], s.normalZ[j]};
        const float highlight = std::max(0.0f, dot(normal, normalize(l + toViewer)));
        gain += m->specular * radiance * std::pow(highlight, m->shininess);
      }
      const Vec3 start{startX[j], startY[j], startZ[j]};
      if (lamp.castsShadows)
        addShadow(rays, first + j, start, l, distance[j] - bias[j], gain);
      else
        rays.color[std::size_t(first + j)] += gain;
    }
  }
}

void TileTracer::addShadow(BandRays& rays, int owner, Vec3 start, Vec3 direction, float reach,
                           Color gain) const {
  const int s = rays.shadowCount++;
  RTCRay8& packet = rays.shadow[std::size_t(s / kPacketSize)];
  const int lane = s % kPacketSize;
  if (lane == 0) clearRays(packet);
  storeLane(packet.org_x, packet.org_y, packet.org_z, lane, start);
  storeLane(packet.dir_x, packet.dir_y, packet.dir_z, lane, direction);
  packet.tfar[lane] = reach;
  rays.shadowOwner[std::size_t(s)] = owner;
  rays.shadowGain[std::size_t(s)] = gain;
}

void TileTracer::occlude(BandRays& rays) const {
  RTCIntersectContext context;
  rtcInitIntersectContext(&context);
  for (int p = 0, n = packetsFor(rays.shadowCount); p < n; ++p) {
    const Lanes lanes(rays.shadowCount - p * kPacketSize);
    rtcOccluded8(lanes.valid, built_.handle(), &context, &rays.shadow[std::size_t(p)]);
  }
}

LANE_LOOPS std::uint64_t TileTracer::finish(const Tile& b, BandRays& rays, Image& image) const {
  std::vector<Color>& color = rays.color;
  for (int s = 0; s < rays.shadowCount; ++s)
    if (rays.shadow[std::size_t(s / kPacketSize)].tfar[s % kPacketSize] != -kInfinity)
      color[std::size_t(rays.shadowOwner[std::size_t(s)])] += rays.shadowGain[std::size_t(s)];
  const int perPixel = samples_.count();
  const float w = 1.0f / float(perPixel);
  int r = 0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) {
      Color sum{};
      int hits = 0;
      for (int k = 0; k < perPixel; ++k, ++r) {
        sum += color[std::size_t(r)];
        hits += rays.camera[std::size_t(r / kPacketSize)].hit.geomID[r % kPacketSize] !=
                RTC_INVALID_GEOMETRY_ID;
      }
      image.at(x, y) = {sum.x * w, sum.y * w, sum.z * w, float(hits) * w};
    }
  return std::uint64_t(rays.cameraCount) + std::uint64_t(rays.shadowCount);
}

}  // namespace hexaform::render
