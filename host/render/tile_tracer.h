// One frame's tiles traced in bands of rows: the band's camera rays written straight into Embree's
// packets of eight, traced packet by packet, shaded over the whole band, and the band's shadow
// rays gathered into full packets and traced together.
#pragma once

#include <embree3/rtcore.h>

#include <cstdint>
#include <vector>

#include "camera_rays.h"
#include "embree_scene.h"
#include "image.h"
#include "renderer.h"
#include "tiles.h"

namespace hexaform::render {

inline constexpr int kPacketSize = 8;

// Where sample k of n falls inside its pixel: one jittered point per cell of a near-square grid;
// a single sample takes the centre. The jitter depends on the pixel and sample alone, so that a
// picture comes out the same on any number of threads.
class SampleGrid {
 public:
  explicit SampleGrid(int n);
  int count() const { return count_; }
  // The offsets of sample k in a camera packet's block of pixels whose top left is (x, y).
  void offsets(int k, int x, int y, float* dx, float* dy) const;

 private:
  int columns_, rows_, count_;
  std::vector<float> column_, row_;  // per sample, its cell in the grid
};

// The colours of a packet's rays, component by component.
struct PacketColors {
  float r[kPacketSize], g[kPacketSize], b[kPacketSize];
};

// Shadow rays numbered from the front, one array per component, so that a packet's lanes go in
// side by side wherever the queue stands.
struct ShadowQueue {
  std::vector<float> startX, startY, startZ, dirX, dirY, dirZ, reach;
  std::vector<float> gainR, gainG, gainB;  // the light it brings when nothing blocks it
  std::vector<int> owner;                  // the camera ray it serves
  void resize(std::size_t n);
};

// The rays of one band. A camera packet holds a block of four by two pixels, all at the same
// sample: for each row of blocks, for each sample, the row's blocks, so that the lanes of every
// step run side by side. Camera ray r is lane r % 8 of packet r / 8; shadow rays are gathered
// into full packets of their own.
struct BandRays {
  std::vector<RTCRayHit8> camera;
  std::vector<unsigned> cameraLanes;  // the lanes of each camera packet in use, a bit each
  int cameraCount = 0;                // camera rays in use
  std::vector<PacketColors> color;    // per camera packet
  PacketSurfaces surfaces;            // what the packet being shaded hit
  ShadowQueue waiting;                // the shadow rays as shading makes them
  std::vector<RTCRay8> shadow;        // the same, packed to be traced
  int shadowCount = 0;
};

class TileTracer {
 public:
  TileTracer(const RenderScene& scene, const EmbreeScene& built, const RenderOptions& options);

  // Renders one tile into `image`; answers the rays traced. `rays` is scratch kept between calls.
  std::uint64_t traceTile(const Tile& tile, BandRays& rays, Image& image) const;

  // The steps of a band, in order, for callers that measure them one by one. A tile's bands are
  // runs of rows sized so that a band's rays stay in the core's own cache.
  int bandCount(const Tile& tile) const;
  Tile band(const Tile& tile, int index) const;
  void aim(const Tile& band, BandRays& rays) const;  // the camera rays
  void intersect(BandRays& rays) const;
  // The light that needs no shadow ray, and the shadow rays, packed.
  void shade(BandRays& rays) const;
  void occlude(BandRays& rays) const;
  // The light of every unblocked shadow ray, then each pixel the average of its samples; answers
  // the rays traced.
  std::uint64_t finish(const Tile& band, BandRays& rays, Image& image) const;

 private:
  int bandRows(const Tile& tile) const;
  void aimPacket(int x, int y, int sample, RTCRayHit8& packet) const;
  void shadePacket(int packet, BandRays& rays) const;
  void packShadows(BandRays& rays) const;

  const RenderScene& scene_;
  const EmbreeScene& built_;
  CameraRays view_;
  SampleGrid samples_;
  float spread_;  // the angle one pixel subtends
};

}  // namespace hexaform::render
