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
  // The offsets of a packet's samples: lane j takes sample k[j] of pixel (px[j], py[j]).
  void offsets(const int* k, const int* px, const int* py, float* dx, float* dy) const;

 private:
  int columns_, rows_, count_;
  std::vector<float> column_, row_;  // per sample, its cell in the grid
};

// The rays of one band. Camera ray r is lane r % 8 of packet r / 8, pixel by pixel in reading
// order, each pixel's samples side by side; shadow rays are numbered alike in their own packets.
struct BandRays {
  std::vector<RTCRayHit8> camera;
  int cameraCount = 0;
  std::vector<Color> color;  // per camera ray
  std::vector<RTCRay8> shadow;
  int shadowCount = 0;
  std::vector<int> shadowOwner;   // the camera ray each shadow ray serves
  std::vector<Color> shadowGain;  // the light it brings when nothing blocks it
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
  void shade(BandRays& rays) const;  // the light that needs no shadow ray, and the shadow rays
  void occlude(BandRays& rays) const;
  // The light of every unblocked shadow ray, then each pixel the average of its samples; answers
  // the rays traced.
  std::uint64_t finish(const Tile& band, BandRays& rays, Image& image) const;

 private:
  int bandRows(const Tile& tile) const;
  void shadePacket(int packet, BandRays& rays) const;
  void addShadow(BandRays& rays, int owner, Vec3 start, Vec3 direction, float reach,
                 Color gain) const;

  const RenderScene& scene_;
  const EmbreeScene& built_;
  CameraRays view_;
  SampleGrid samples_;
  float spread_;  // the angle one pixel subtends
};

}  // namespace hexaform::render
