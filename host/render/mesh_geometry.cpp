#include "mesh_geometry.h"

#include <cstring>

#include "triangle_geometry.h"

namespace hexaform::render {

namespace {

// Hits where a cut-out surface's alpha lets the ray through are no hits, for camera and shadow
// rays alike; blended alpha is dithered by a hash of the ray (in the space of the mesh's
// geometry), so that samples average to it.
void passCutOut(const RTCFilterFunctionNArguments* args) {
  const auto* surface = static_cast<const TexturedSurface*>(args->geometryUserPtr);
  for (unsigned i = 0; i < args->N; ++i) {
    if (args->valid[i] != -1) continue;
    const unsigned triangle = RTCHitN_primID(args->hit, args->N, i);
    const float u = RTCHitN_u(args->hit, args->N, i), v = RTCHitN_v(args->hit, args->N, i);
    const float along[4] = {
        RTCRayN_dir_x(args->ray, args->N, i), RTCRayN_dir_y(args->ray, args->N, i),
        RTCRayN_org_x(args->ray, args->N, i) + u, RTCRayN_org_y(args->ray, args->N, i) + v};
    std::uint32_t h = 2166136261u;
    for (float f : along) {
      std::uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      h = (h ^ bits) * 16777619u;
    }
    h ^= h >> 15;
    const float dither = float(h >> 8) * (1.0f / 16777216.0f);
    if (!surface->covers(triangle, u, v, dither)) args->valid[i] = 0;
  }
}

void cutOut(RTCGeometry g, const TexturedSurface& surface) {
  rtcSetGeometryUserData(g, const_cast<TexturedSurface*>(&surface));
  rtcSetGeometryIntersectFilterFunction(g, passCutOut);
  rtcSetGeometryOccludedFilterFunction(g, passCutOut);
}

}  // namespace

MeshGeometry newMeshGeometry(RTCDevice device, const TriangleMesh& mesh,
                             const Transform& placement) {
  // A surface shaded by triangle keeps its triangles as they are.
  const bool eachTriangle = mesh.surface && TexturedSurface::shadedByTriangle(*mesh.surface);
  MeshGeometry out{
      newTriangleGeometry(device, placement, *mesh.vertices, *mesh.triangles, eachTriangle),
      nullptr};
  if (out.geometry && mesh.surface) {
    out.textured = std::make_shared<const TexturedSurface>(mesh);
    if (out.textured->cutsOut()) cutOut(out.geometry, *out.textured);
  }
  return out;
}

MeshStructure::MeshStructure(RTCDevice device, const TriangleMesh& mesh)
    : geometry_{{}, {}, mesh.vertices, mesh.triangles, mesh.surface}, scene_(newScene(device)) {
  const MeshGeometry built = newMeshGeometry(device, mesh, {});
  textured_ = built.textured;
  if (built.geometry) {
    rtcCommitGeometry(built.geometry);
    rtcAttachGeometry(scene_.get(), built.geometry);
    rtcReleaseGeometry(built.geometry);
  }
  rtcCommitScene(scene_.get());
}

}  // namespace hexaform::render
