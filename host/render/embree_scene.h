// A RenderScene built into an Embree scene, with what shading needs to know about each hit.
#pragma once

#include <embree3/rtcore.h>

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "embree_handles.h"
#include "mesh_geometry.h"
#include "render_scene.h"
#include "sphere_geometry.h"
#include "surface_shading.h"

namespace hexaform::render {

// Which meshes enter the scene as instances. A mesh in world space has its points placed anew
// each time a scene is built, and rays traverse one level. An instanced mesh is built once in its
// own space, and the next scene places it again while its geometry stays, so that an edit that
// moves it (or anything else) builds no mesh again; but rays traverse a second level: one-thread
// renders took about 9 % longer with a million-triangle mesh instanced, and 36 % with the demo's
// six-triangle pyramid.
struct MeshPlacement {
  std::size_t instancedFrom;  // triangles; meshes with fewer are placed in world space
  bool instances(const TriangleMesh& mesh) const { return mesh.triangles->size() >= instancedFrom; }
  bool operator==(const MeshPlacement&) const = default;
};

// For renders made once.
inline constexpr MeshPlacement kMeshesInWorld{std::numeric_limits<std::size_t>::max()};
// For a renderer that renders the scene again and again as it changes (the desktop preview): the
// meshes that take about a millisecond and more to build again (some 20 ns a triangle on 13
// cores); smaller ones cost less built anew than traversed as instances.
inline constexpr MeshPlacement kLargeMeshesInstanced{50000};

// The meshes' structures a scene places, which the next scene may place again.
using MeshStructures = std::vector<std::shared_ptr<const MeshStructure>>;

// The surface of one top-level geometry: its material (one per primitive when it holds several
// objects), and for instances (stretched spheres, meshes) the placement that turns their
// object-space normals into world space. An imported mesh's placement turns its own normals.
struct Surface {
  std::vector<Material> materials;
  bool instanced = false;  // its hits' geometric normals are in its own space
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
  // read where they are: they must outlive this. An instanced mesh whose geometry one of
  // `reusable` holds is placed as it is, without building it again.
  EmbreeScene(RTCDevice device, const RenderScene& scene, MeshPlacement meshes = kMeshesInWorld,
              MeshStructures reusable = {});

  RTCScene handle() const { return scene_.get(); }
  const std::string& error() const { return error_; }
  const MeshStructures& meshStructures() const { return meshes_; }
  // How many of the meshes' structures this scene built; the others it was given.
  int meshesBuilt() const { return meshesBuilt_; }

  // The surfaces the packet's rays hit: their world points, the normals facing the rays and their
  // materials; `spread` is the angle a pixel subtends, for the filtering of textures.
  void surfacesOf(const RTCRayHit8& hits, float spread, PacketSurfaces& out) const;

 private:
  void addTriangles(const Transform& placement, const Vertices& local, const Triangles& triangles,
                    const Material& m);
  void addWorldMesh(const TriangleMesh& mesh);
  void addRoundSpheres(const std::vector<const Sphere*>& spheres);
  void addSphereInstance(const Sphere& sphere);
  void addBox(const Box& box);
  void addPlane(const Plane& plane);
  void addMeshes(const std::vector<TriangleMesh>& meshes, MeshPlacement placement,
                 MeshStructures reusable);
  void addInstance(RTCScene instanced, Surface surface);
  void attach(RTCGeometry geometry, Surface surface);
  const Material* oneMaterial(const RTCRayHit8& hits) const;
  void lanesOf(const RTCRayHit8& hits, PacketSurfaces& out, const Surface** imported) const;
  void shadeImported(const Surface& surface, const RTCRayHit8& h, int lane, float spread,
                     PacketSurfaces& out) const;

  RTCDevice device_;
  std::vector<RoundSphere> roundSpheres_;  // read by the scene's sphere geometry: outlives it
  MeshStructures meshes_;                  // the instanced meshes': outlive the scene
  int meshesBuilt_ = 0;
  EmbreeHandle scene_;
  EmbreeHandle unitSphere_;        // shared by every sphere instance
  std::vector<Surface> surfaces_;  // by top-level geometry id
  std::string error_;
};

}  // namespace hexaform::render
