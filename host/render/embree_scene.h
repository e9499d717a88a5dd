// A RenderScene built into an Embree scene, with what shading needs to know about each hit.
#pragma once

#include <embree3/rtcore.h>

#include <memory>
#include <string>
#include <vector>

#include "render_scene.h"
#include "sphere_geometry.h"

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

  const Material& materialOf(unsigned primitive) const {
    return materials.size() == 1 ? materials[0] : materials[primitive];
  }
};

// What the eight rays of a packet hit, lane by lane; a lane that hit nothing has no material.
struct PacketSurfaces {
  float pointX[8], pointY[8], pointZ[8];
  float normalX[8], normalY[8], normalZ[8];  // unit length, facing the ray
  const Material* material[8];
};

class EmbreeScene {
 public:
  // Builds and commits the scene; check error() afterwards. The scene's triangle buffers are
  // read where they are: they must outlive this.
  EmbreeScene(RTCDevice device, const RenderScene& scene);

  RTCScene handle() const { return scene_.get(); }
  const std::string& error() const { return error_; }

  // The surfaces the packet's rays hit: their world points, the normals facing the rays and their
  // materials.
  void surfacesOf(const RTCRayHit8& hits, PacketSurfaces& out) const;

 private:
  void addTriangles(const Transform& placement, const Vertices& local, const Triangles& triangles,
                    const Material& m);
  void addRoundSpheres(const std::vector<const Sphere*>& spheres);
  void addSphereInstance(const Sphere& sphere);
  void addBox(const Box& box);
  void addPlane(const Plane& plane);
  void addMesh(const TriangleMesh& mesh);
  void attach(RTCGeometry geometry, Surface surface);

  RTCDevice device_;
  std::vector<RoundSphere> roundSpheres_;  // read by the scene's sphere geometry: outlives it
  EmbreeHandle scene_;
  EmbreeHandle unitSphere_;        // shared by every sphere instance
  std::vector<Surface> surfaces_;  // by top-level geometry id
  std::string error_;
};

}  // namespace hexaform::render
