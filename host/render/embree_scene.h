// A RenderScene built into an Embree scene, with what shading needs to know about each hit.
#pragma once

#include <embree3/rtcore.h>

#include <memory>
#include <string>
#include <vector>

#include "render_scene.h"
#include "sphere_geometry.h"
#include "surface_shading.h"

namespace hexaform::render {

struct DeviceRelease {
  void operator()(RTCDevice d) const { rtcReleaseDevice(d); }
};
using EmbreeDevice = std::unique_ptr<RTCDeviceTy, DeviceRelease>;

struct SceneRelease {
  void operator()(RTCScene s) const { rtcReleaseScene(s); }
};
using EmbreeHandle = std::unique_ptr<RTCSceneTy, SceneRelease>;

// The surface of one top-level geometry: its material (one per primitive when it holds several
// objects), and for instanced spheres the placement that turns their object-space normals into
// world space.
struct Surface {
  std::vector<Material> materials;
  bool instanced = false;
  Transform placement;
  std::shared_ptr<const TexturedSurface> textured;  // an imported mesh's, else null

  const Material& materialOf(unsigned primitive) const {
    return materials.size() == 1 ? materials[0] : materials[primitive];
  }
};

// What the eight rays of a packet hit, lane by lane; a lane that hit nothing has no material.
// An imported surface's material is worked out for the hit (its textures) and kept in `shaded`.
// Where every lane hit the same plain surface with one material, as most packets do, `one` is
// that material and the lanes' own are not filled in; nothing there glows.
struct PacketSurfaces {
  float pointX[8], pointY[8], pointZ[8];
  float normalX[8], normalY[8], normalZ[8];  // unit length, facing the ray
  const Material* one;
  const Material* material[8];
  Color emission[8];  // light the surface gives of itself
  Material shaded[8];
};

class EmbreeScene {
 public:
  // Builds and commits the scene; check error() afterwards. The scene's triangle buffers are
  // read where they are: they must outlive this.
  EmbreeScene(RTCDevice device, const RenderScene& scene);

  RTCScene handle() const { return scene_.get(); }
  const std::string& error() const { return error_; }

  // The surfaces the packet's rays hit: their world points, the normals facing the rays and their
  // materials; `spread` is the angle a pixel subtends, for the filtering of textures.
  void surfacesOf(const RTCRayHit8& hits, float spread, PacketSurfaces& out) const;

 private:
  // Returns the points as placed in world space, in the ray tracer's buffer.
  const float* addTriangles(const Transform& placement, const Vertices& local,
                            const Triangles& triangles, const Material& m,
                            const TriangleMesh* textured = nullptr);
  void addRoundSpheres(const std::vector<const Sphere*>& spheres);
  void addSphereInstance(const Sphere& sphere);
  void addBox(const Box& box);
  void addPlane(const Plane& plane);
  void addMesh(const TriangleMesh& mesh);
  void attach(RTCGeometry geometry, Surface surface);
  const Material* oneMaterial(const RTCRayHit8& hits) const;
  void lanesOf(const RTCRayHit8& hits, PacketSurfaces& out, const TexturedSurface** textured) const;
  void shadeImported(const TexturedSurface& surface, const RTCRayHit8& h, int lane, float spread,
                     PacketSurfaces& out) const;

  RTCDevice device_;
  std::vector<RoundSphere> roundSpheres_;  // read by the scene's sphere geometry: outlives it
  EmbreeHandle scene_;
  EmbreeHandle unitSphere_;        // shared by every sphere instance
  std::vector<Surface> surfaces_;  // by top-level geometry id
  std::string error_;
};

}  // namespace hexaform::render
