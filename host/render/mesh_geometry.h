// A mesh as the ray tracer's geometry: placed in world space, or built once in its own space as a
// structure of its own, which a frame's scene places as an instance under the mesh's transform.
// Moving, turning or scaling an instanced mesh (or anything else) builds no new structure for
// its triangles, and objects that share a mesh share one.
#pragma once

#include <embree3/rtcore.h>

#include <memory>

#include "embree_handles.h"
#include "render_scene.h"
#include "surface_shading.h"

namespace hexaform::render {

struct MeshGeometry {
  RTCGeometry geometry;  // new, not yet committed; null for no triangles
  // How an imported surface shades, or null for a plain mesh; the geometry's cut-out filter reads
  // it, so it must outlive the geometry.
  std::shared_ptr<const TexturedSurface> textured;
};

// The mesh's triangles placed by `placement`, with its imported surface's shading and cut-outs.
// Reads the mesh's triangles where they are: they must outlive the geometry.
MeshGeometry newMeshGeometry(RTCDevice device, const TriangleMesh& mesh,
                             const Transform& placement);

class MeshStructure {
 public:
  // Builds and commits the structure of the mesh's points, triangles and surface in its own
  // space; the device's error tells whether it could. Holds the buffers it reads.
  MeshStructure(RTCDevice device, const TriangleMesh& mesh);
  MeshStructure(const MeshStructure&) = delete;
  MeshStructure& operator=(const MeshStructure&) = delete;

  // Whether this is the structure of `mesh`: the same geometry, placed anywhere, in any material.
  bool holds(const TriangleMesh& mesh) const { return sameGeometry(geometry_, mesh); }
  RTCScene handle() const { return scene_.get(); }
  const std::shared_ptr<const TexturedSurface>& textured() const { return textured_; }

 private:
  TriangleMesh geometry_;                            // its buffers, which the structure reads
  std::shared_ptr<const TexturedSurface> textured_;  // outlives scene_
  EmbreeHandle scene_;
};

}  // namespace hexaform::render
