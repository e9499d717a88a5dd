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

// Embree's mask of the lanes in use: the first `used` of a packet's eight, or those whose bits
// are set in `bits`.
struct Lanes {
  int valid[kPacketSize];
  explicit Lanes(int used) {
    for (int j = 0; j < kPacketSize; ++j) valid[j] = j < used ? -1 : 0;
  }
  static Lanes ofBits(unsigned bits) {
    Lanes lanes(0);
    for (int j = 0; j < kPacketSize; ++j) lanes.valid[j] = (bits >> j) & 1 ? -1 : 0;
    return lanes;
  }
};

// A camera packet covers a block of pixels four wide and two high: lane j is pixel
// (j % 4, j / 4) of it. Nearly square, so that its rays stay close together through the scene.
constexpr int kBlockWidth = 4, kBlockHeight = 2;
constexpr int blockX(int lane) { return lane % kBlockWidth; }
constexpr int blockY(int lane) { return lane / kBlockWidth; }

int packetsFor(int rays) { return (rays + kPacketSize - 1) / kPacketSize; }
int blocksFor(int pixels, int size) { return (pixels + size - 1) / size; }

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

[[gnu::always_inline]] inline void SampleGrid::offsets(int k, int x, int y, float* dx,
                                                       float* dy) const {
  if (count_ == 1) {
    std::fill_n(dx, kPacketSize, 0.5f);
    std::fill_n(dy, kPacketSize, 0.5f);
    return;
  }
  const float column = column_[std::size_t(k)], row = row_[std::size_t(k)];
  const std::uint32_t sample = std::uint32_t(k) * 83492791U;
  for (int j = 0; j < kPacketSize; ++j) {
    const std::uint32_t seed = mix(std::uint32_t(x + blockX(j)) * 73856093U ^
                                   std::uint32_t(y + blockY(j)) * 19349663U ^ sample);
    dx[j] = (column + unitFloat(seed)) / float(columns_);
    dy[j] = (row + unitFloat(mix(seed))) / float(rows_);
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
  const int rows = kBandRays / std::max(1, (tile.x1 - tile.x0) * samples_.count());
  return std::max(kBlockHeight, rows / kBlockHeight * kBlockHeight);  // whole blocks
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
  const int perPixel = samples_.count(), width = b.x1 - b.x0, height = b.y1 - b.y0;
  const std::size_t packets = std::size_t(blocksFor(height, kBlockHeight)) * std::size_t(perPixel) *
                              std::size_t(blocksFor(width, kBlockWidth));
  rays.camera.resize(packets);
  rays.cameraLanes.resize(packets);
  rays.cameraCount = width * height * perPixel;
  std::size_t p = 0;
  for (int y = b.y0; y < b.y1; y += kBlockHeight)
    for (int k = 0; k < perPixel; ++k)
      for (int x = b.x0; x < b.x1; x += kBlockWidth, ++p) {
        unsigned inside = 0;
        for (int j = 0; j < kPacketSize; ++j)
          inside |= unsigned(x + blockX(j) < b.x1 && y + blockY(j) < b.y1) << j;
        rays.cameraLanes[p] = inside;
        aimPacket(x, y, k, rays.camera[p]);
      }
}

// Sample k of the block of pixels at (x, y); lanes past the band's end are aimed too, and never
// traced.
[[gnu::always_inline]] inline void TileTracer::aimPacket(int x, int y, int k, RTCRayHit8& h) const {
  float dx[kPacketSize], dy[kPacketSize];
  samples_.offsets(k, x, y, dx, dy);
  clearRays(h.ray);
  float across[kPacketSize], down[kPacketSize];
  for (int j = 0; j < kPacketSize; ++j)
    across[j] = float(x + blockX(j)) + dx[j], down[j] = float(y + blockY(j)) + dy[j];
  view_.directions(kPacketSize, across, down, h.ray.dir_x, h.ray.dir_y, h.ray.dir_z);
  const Vec3 origin = view_.origin();
  for (int j = 0; j < kPacketSize; ++j) {
    storeLane(h.ray.org_x, h.ray.org_y, h.ray.org_z, j, origin);
    h.ray.tfar[j] = kInfinity;
    h.hit.geomID[j] = RTC_INVALID_GEOMETRY_ID;
    h.hit.instID[0][j] = RTC_INVALID_GEOMETRY_ID;
  }
}

void TileTracer::intersect(BandRays& rays) const {
  RTCIntersectContext coherent;
  rtcInitIntersectContext(&coherent);
  coherent.flags = RTC_INTERSECT_CONTEXT_FLAG_COHERENT;
  for (std::size_t p = 0; p < rays.camera.size(); ++p) {
    const Lanes lanes = Lanes::ofBits(rays.cameraLanes[p]);
    rtcIntersect8(lanes.valid, built_.handle(), &coherent, &rays.camera[p]);
  }
}

void TileTracer::shade(BandRays& rays) const {
  const int packets = int(rays.camera.size());
  rays.color.resize(std::size_t(packets));
  // Room for a shadow ray per camera ray and light, filled from the front.
  const std::size_t most = std::size_t(rays.cameraCount) * scene_.lights.size();
  rays.shadow.resize(std::size_t(packetsFor(int(most))));
  rays.waiting.resize(most + kPacketSize);  // a packet's lanes are written whether lit or not
  rays.shadowCount = 0;
  for (int p = 0; p < packets; ++p) shadePacket(p, rays);
  packShadows(rays);
}

void ShadowQueue::resize(std::size_t n) {
  for (auto* v : {&startX, &startY, &startZ, &dirX, &dirY, &dirZ, &reach, &gainR, &gainG, &gainB})
    v->resize(n);
  owner.resize(n);
}

namespace {

// What a lane that hit nothing is shaded with; its light is never used.
const Material kNoSurface{{0, 0, 0}, {0, 0, 0}, 1};

// Puts the lit lanes of camera packet `first` / 8 behind the `count` rays queued; `lanes` holds
// start, direction, reach and gain, one array per component in the queue's order. Answers the
// new count. Every lane is written, and only a lit one kept, so that no lane waits on a branch.
[[gnu::always_inline]] inline int queueShadows(ShadowQueue& q, int count, int first, const int* lit,
                                               const float* const* lanes) {
  float* to[] = {q.startX.data(), q.startY.data(), q.startZ.data(), q.dirX.data(),  q.dirY.data(),
                 q.dirZ.data(),   q.reach.data(),  q.gainR.data(),  q.gainG.data(), q.gainB.data()};
  int* owner = q.owner.data();
  int litCount = 0;
  for (int j = 0; j < kPacketSize; ++j) litCount += lit[j];
  if (litCount == 0) return count;
  if (litCount == kPacketSize) {
    for (int c = 0; c < 10; ++c)
      for (int j = 0; j < kPacketSize; ++j) to[c][count + j] = lanes[c][j];
    for (int j = 0; j < kPacketSize; ++j) owner[count + j] = first + j;
    return count + kPacketSize;
  }
  for (int j = 0; j < kPacketSize; ++j) {
    for (int c = 0; c < 10; ++c) to[c][count] = lanes[c][j];
    owner[count] = first + j;
    count += lit[j];
  }
  return count;
}

}  // namespace

// The queued shadow rays into packets of eight, as the ray tracer takes them.
LANE_LOOPS void TileTracer::packShadows(BandRays& rays) const {
  const ShadowQueue& q = rays.waiting;
  for (int p = 0, n = packetsFor(rays.shadowCount); p < n; ++p) {
    RTCRay8& r = rays.shadow[std::size_t(p)];
    clearRays(r);
    const std::size_t o = std::size_t(p) * kPacketSize;
    for (int j = 0; j < kPacketSize; ++j) {
      r.org_x[j] = q.startX[o + j], r.org_y[j] = q.startY[o + j], r.org_z[j] = q.startZ[o + j];
      r.dir_x[j] = q.dirX[o + j], r.dir_y[j] = q.dirY[o + j], r.dir_z[j] = q.dirZ[o + j];
      r.tfar[j] = q.reach[o + j];
    }
  }
}

// Ambient and unshadowed light of the packet's rays go straight into their colours; light that a
// shadow ray must confirm waits in the band's shadow rays. Lane by lane in loops over the packet
// that the compiler can run side by side; only the highlight's power is taken one lane at a time.
LANE_LOOPS void TileTracer::shadePacket(int p, BandRays& rays) const {
  const RTCRayHit8& h = rays.camera[std::size_t(p)];
  const unsigned inside = rays.cameraLanes[std::size_t(p)];
  PacketColors& c = rays.color[std::size_t(p)];
  // A packet that hit nothing, as the sky's do, is the background and no light.
  bool none = true;
  for (int j = 0; j < kPacketSize; ++j) none &= h.hit.geomID[j] == RTC_INVALID_GEOMETRY_ID;
  if (none) {
    const Color sky = scene_.background;
    for (int j = 0; j < kPacketSize; ++j) c.r[j] = sky.x, c.g[j] = sky.y, c.b[j] = sky.z;
    return;
  }
  PacketSurfaces& s = rays.surfaces;
  built_.surfacesOf(h, spread_, s);
  // Each lane's material, component by component: copied from the one material where the packet
  // hit only one, as it mostly does, else lane by lane.
  float diffuseR[kPacketSize], diffuseG[kPacketSize], diffuseB[kPacketSize];
  float specularR[kPacketSize], specularG[kPacketSize], specularB[kPacketSize];
  float shininess[kPacketSize];
  int hit[kPacketSize];
  for (int j = 0; j < kPacketSize; ++j) {
    const Material& m = s.one ? *s.one : s.material[j] ? *s.material[j] : kNoSurface;
    hit[j] = (s.one || s.material[j]) & int((inside >> j) & 1);
    diffuseR[j] = m.diffuse.x, diffuseG[j] = m.diffuse.y, diffuseB[j] = m.diffuse.z;
    specularR[j] = m.specular.x, specularG[j] = m.specular.y, specularB[j] = m.specular.z;
    shininess[j] = m.shininess;
  }
  int glossy[kPacketSize];
  for (int j = 0; j < kPacketSize; ++j)
    glossy[j] = (specularR[j] > 0) | (specularG[j] > 0) | (specularB[j] > 0);
  float startX[kPacketSize], startY[kPacketSize], startZ[kPacketSize], bias[kPacketSize];
  for (int j = 0; j < kPacketSize; ++j) {
    bias[j] = 1e-4f * (1.0f + std::max(std::max(std::fabs(s.pointX[j]), std::fabs(s.pointY[j])),
                                       std::fabs(s.pointZ[j])));
    startX[j] = s.pointX[j] + s.normalX[j] * bias[j];
    startY[j] = s.pointY[j] + s.normalY[j] * bias[j];
    startZ[j] = s.pointZ[j] + s.normalZ[j] * bias[j];
  }
  if (s.one) {
    const Color own = scene_.ambient * s.one->diffuse + Color{};
    for (int j = 0; j < kPacketSize; ++j) c.r[j] = own.x, c.g[j] = own.y, c.b[j] = own.z;
  } else {
    for (int j = 0; j < kPacketSize; ++j) {
      const Color own = s.material[j] ? scene_.ambient * s.material[j]->diffuse + s.emission[j]
                                      : scene_.background;
      c.r[j] = own.x, c.g[j] = own.y, c.b[j] = own.z;
    }
  }
  for (const PointLight& lamp : scene_.lights) {
    const Color radiance = lamp.color * lamp.intensity;
    float lX[kPacketSize], lY[kPacketSize], lZ[kPacketSize], distance[kPacketSize];
    float gainR[kPacketSize], gainG[kPacketSize], gainB[kPacketSize];
    int lit[kPacketSize], litGlossy = 0;
    for (int j = 0; j < kPacketSize; ++j) {
      const float x = lamp.position.x - startX[j], y = lamp.position.y - startY[j],
                  z = lamp.position.z - startZ[j];
      distance[j] = std::sqrt(x * x + y * y + z * z);
      const float inverse = 1.0f / distance[j];
      lX[j] = x * inverse;
      lY[j] = y * inverse;
      lZ[j] = z * inverse;
      const float facing = s.normalX[j] * lX[j] + s.normalY[j] * lY[j] + s.normalZ[j] * lZ[j];
      gainR[j] = diffuseR[j] * radiance.x * facing;
      gainG[j] = diffuseG[j] * radiance.y * facing;
      gainB[j] = diffuseB[j] * radiance.z * facing;
      lit[j] = hit[j] & !(distance[j] <= bias[j]) & !(facing <= 0);
      litGlossy |= lit[j] & glossy[j];
    }
    // The highlight's base, for packets where it shows at all.
    float highlight[kPacketSize];
    if (litGlossy)
      for (int j = 0; j < kPacketSize; ++j) {
        const Vec3 toViewer = unitOrSame(Vec3{-h.ray.dir_x[j], -h.ray.dir_y[j], -h.ray.dir_z[j]});
        const Vec3 normal{s.normalX[j], s.normalY[j], s.normalZ[j]};
        highlight[j] =
            std::max(0.0f, dot(normal, unitOrSame(Vec3{lX[j], lY[j], lZ[j]} + toViewer)));
      }
    if (litGlossy) {
      float power[kPacketSize];
      for (int j = 0; j < kPacketSize; ++j)
        power[j] = lit[j] & glossy[j] ? std::pow(highlight[j], shininess[j]) : 0.0f;
      for (int j = 0; j < kPacketSize; ++j) {
        const bool shows = lit[j] & glossy[j];
        gainR[j] = shows ? gainR[j] + specularR[j] * radiance.x * power[j] : gainR[j];
        gainG[j] = shows ? gainG[j] + specularG[j] * radiance.y * power[j] : gainG[j];
        gainB[j] = shows ? gainB[j] + specularB[j] * radiance.z * power[j] : gainB[j];
      }
    }
    if (!lamp.castsShadows) {
      for (int j = 0; j < kPacketSize; ++j) {
        c.r[j] = lit[j] ? c.r[j] + gainR[j] : c.r[j];
        c.g[j] = lit[j] ? c.g[j] + gainG[j] : c.g[j];
        c.b[j] = lit[j] ? c.b[j] + gainB[j] : c.b[j];
      }
      continue;
    }
    float reach[kPacketSize];
    for (int j = 0; j < kPacketSize; ++j) reach[j] = distance[j] - bias[j];
    const float* lanes[] = {startX, startY, startZ, lX, lY, lZ, reach, gainR, gainG, gainB};
    rays.shadowCount = queueShadows(rays.waiting, rays.shadowCount, p * kPacketSize, lit, lanes);
  }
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
  const ShadowQueue& q = rays.waiting;
  // Every shadow ray's light times whether it got through, so that no branch waits on its fate.
  for (int s = 0; s < rays.shadowCount; ++s) {
    const std::size_t i = std::size_t(s);
    const float open =
        rays.shadow[i / kPacketSize].tfar[i % kPacketSize] == -kInfinity ? 0.0f : 1.0f;
    PacketColors& c = rays.color[std::size_t(q.owner[i] / kPacketSize)];
    const int j = q.owner[i] % kPacketSize;
    c.r[j] += q.gainR[i] * open, c.g[j] += q.gainG[i] * open, c.b[j] += q.gainB[i] * open;
  }
  // A pixel's samples lie in the packets of its row of blocks, one run of packets per sample.
  const int perPixel = samples_.count(), runs = blocksFor(b.x1 - b.x0, kBlockWidth);
  const float w = 1.0f / float(perPixel);
  std::size_t first = 0;
  for (int y = b.y0; y < b.y1; y += kBlockHeight, first += std::size_t(perPixel * runs))
    for (int run = 0; run < runs; ++run) {
      float r[kPacketSize] = {}, g[kPacketSize] = {}, bl[kPacketSize] = {};
      int hits[kPacketSize] = {};
      for (int k = 0; k < perPixel; ++k) {
        const std::size_t p = first + std::size_t(k * runs + run);
        const PacketColors& c = rays.color[p];
        const RTCHit8& hit = rays.camera[p].hit;
        for (int j = 0; j < kPacketSize; ++j) {
          r[j] += c.r[j], g[j] += c.g[j], bl[j] += c.b[j];
          hits[j] += hit.geomID[j] != RTC_INVALID_GEOMETRY_ID;
        }
      }
      const int x = b.x0 + run * kBlockWidth;
      for (int j = 0; j < kPacketSize; ++j)
        if (x + blockX(j) < b.x1 && y + blockY(j) < b.y1)
          image.at(x + blockX(j), y + blockY(j)) = {r[j] * w, g[j] * w, bl[j] * w,
                                                    float(hits[j]) * w};
    }
  return std::uint64_t(rays.cameraCount) + std::uint64_t(rays.shadowCount);
}

}  // namespace hexaform::render
