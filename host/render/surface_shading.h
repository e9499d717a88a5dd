// How the ray tracer shades an imported surface: normals interpolated from the mesh's points,
// each triangle's material with its textures, filtered for the footprint of the pixel, and the
// metallic-roughness terms turned into the renderer's diffuse and highlight:
//   diffuse   = base x (1 - metallic x (1 - roughness)^2)
//   highlight = mix(0.04, base, metallic) x (1 - roughness)^2, exponent 2 / roughness^4 - 2
// so that a rough dielectric is matte, a smooth metal shows a highlight of its own colour and a
// rough metal scatters its colour as a matte surface does.
#pragma once

#include <memory>

#include "render_scene.h"
#include "scene/model/surface.h"

namespace hexaform::render {

struct SurfaceShading {
  Vec3 normal;  // world space, not normalised; zero where the mesh has no normals
  Material material;
  Color emission;
};

class TexturedSurface {
 public:
  // Placement and material are the object's, given with each hit: objects that share a mesh
  // share its surface.
  explicit TexturedSurface(const TriangleMesh& mesh);

  // Whether shading needs to know which triangle was hit (normals, texture coordinates or
  // materials that differ by triangle); otherwise the ray tracer may join triangles into quads.
  static bool shadedByTriangle(const scene::Surface& surface);

  // Whether some material lets light through where its alpha says (mask or blend).
  bool cutsOut() const { return cutsOut_; }
  // Whether the surface is there at (u, v) of a triangle: a mask's alpha against its cut-off,
  // a blend's alpha against `dither` (0..1), so that samples average to its coverage.
  bool covers(unsigned triangle, float u, float v, float dither) const;

  // The shading of a hit at distance `distance` along a unit world `direction` on the mesh as
  // `placement` puts it; `own` is the object's material, for a surface with none, and `spread`
  // the angle one pixel subtends.
  SurfaceShading shade(const Transform& placement, const Material& own, unsigned triangle, float u,
                       float v, Vec3 geometricNormal, Vec3 direction, float distance,
                       float spread) const;

 private:
  const scene::SurfaceMaterial* materialOf(unsigned triangle) const;
  scene::TexCoord texCoordAt(const std::array<std::uint32_t, 3>& corners, float u, float v) const;
  float levelOfDetail(const Transform& placement, const std::array<std::uint32_t, 3>& corners,
                      const scene::Texture& texture, float footprint) const;

  std::shared_ptr<const scene::Surface> surface_;
  std::shared_ptr<const Triangles> triangles_;
  std::shared_ptr<const Vertices> points_;  // in the mesh's own space
  bool cutsOut_ = false;
};

}  // namespace hexaform::render
