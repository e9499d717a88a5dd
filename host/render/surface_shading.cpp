/*
 * Turns a hit on a mesh triangle into a normal, a material and an emission, and decides whether a
 * masked or blended surface is there at all. Both questions find the triangle's material and blend
 * its texture coordinates the same way, but coverage reads the finest texture level while shading
 * picks one from the pixel's footprint. The mesh must have a surface, since the constructor reads
 * it untested.
 */
#include "surface_shading.h"

#include <algorithm>
#include <cmath>

#include "scene/model/texture.h"

namespace hexaform::render {

namespace {

Color colorOf(const scene::LinearColor& c) { return {c.r, c.g, c.b}; }

// A metal reflects its base colour: what its roughness takes from the highlight is scattered
// broadly, as diffuse light, so that a rough metal (glTF's default material) keeps its colour.
Material fromMetallicRoughness(Color base, float metallic, float roughness) {
  // A metal of roughness 0.5 has gloss 0.25, so 0.75 of its base goes to diffuse and 0.25 to the
  // highlight; alpha is 0.25 and the exponent 2 / 0.0625 - 2 = 30.
  Material m;
  const float gloss = (1.0f - roughness) * (1.0f - roughness);
  m.diffuse = base * (1.0f - metallic * gloss);
  const Color f0 = Color{0.04f, 0.04f, 0.04f} * (1.0f - metallic) + base * metallic;
  m.specular = f0 * gloss;
  // The floor avoids a division by zero at roughness 0, where the exponent then clamps to 10000;
  // at roughness 1 it would be 0 and is raised to 1.
  const float alpha = std::max(roughness * roughness, 1e-3f);
  m.shininess = std::clamp(2.0f / (alpha * alpha) - 2.0f, 1.0f, 10000.0f);
  return m;
}

// Weights follow Embree's barycentrics: u belongs to the second corner, v to the third and the
// rest to the first.
template <class T>
T blend(const T& a, const T& b, const T& c, float u, float v) {
  T out;
  for (size_t k = 0; k < out.size(); ++k) out[k] = a[k] * (1 - u - v) + b[k] * u + c[k] * v;
  return out;
}

}  // namespace

TexturedSurface::TexturedSurface(const TriangleMesh& mesh)
    : surface_(mesh.surface), triangles_(mesh.triangles), points_(mesh.vertices) {
  for (const scene::SurfaceMaterial& m : surface_->materials)
    cutsOut_ |= m.alphaMode != scene::AlphaMode::Opaque;
}

// With all three lists empty, each triangle gets material 0 and coordinates (0, 0), so its number
// changes nothing.
bool TexturedSurface::shadedByTriangle(const scene::Surface& surface) {
  return !surface.normals.empty() || !surface.texCoords.empty() || !surface.faceMaterials.empty();
}

// Null only when the surface has no materials; a triangle past the list, or an index past the
// materials, falls back to material 0.
const scene::SurfaceMaterial* TexturedSurface::materialOf(unsigned triangle) const {
  const auto& materials = surface_->materials;
  if (materials.empty()) return nullptr;
  const auto& faces = surface_->faceMaterials;
  const std::uint32_t index = triangle < faces.size() ? faces[triangle] : 0;
  return &materials[index < materials.size() ? index : 0];
}

scene::TexCoord TexturedSurface::texCoordAt(const std::array<std::uint32_t, 3>& c, float u,
                                            float v) const {
  const auto& t = surface_->texCoords;
  if (t.empty()) return {0, 0};
  return blend(t[c[0]], t[c[1]], t[c[2]], u, v);
}

// The mip level whose texels are as large as the pixel's footprint on the triangle: the
// footprint in world units, times texels per world unit on this triangle. The placement turns
// the triangle's area in its own space into the world's as it turns normals.
float TexturedSurface::levelOfDetail(const Transform& placement,
                                     const std::array<std::uint32_t, 3>& c,
                                     const scene::Texture& texture, float footprint) const {
  const auto& t = surface_->texCoords;
  if (t.empty()) return 0;
  const Vertices& p = *points_;
  const Vec3 p0 = singlePrecision(p[c[0]]);
  // Both this length and the texel determinant below are twice the triangle's area, so the factor
  // cancels in their ratio. With world 1 and a 1024 x 1024 texture spanning it once, there are
  // 1024 texels per unit, and a footprint of 1/256 gives log2(4) = level 2.
  const float world =
      length(placement.normal(cross(singlePrecision(p[c[1]]) - p0, singlePrecision(p[c[2]]) - p0)));
  const float du1 = t[c[1]][0] - t[c[0]][0], dv1 = t[c[1]][1] - t[c[0]][1];
  const float du2 = t[c[2]][0] - t[c[0]][0], dv2 = t[c[2]][1] - t[c[0]][1];
  const float texels =
      std::fabs(du1 * dv2 - du2 * dv1) * float(texture.width()) * float(texture.height());
  // Triangles without area in the world or the texture, and NaN, take the finest level rather than
  // a division by zero.
  if (!(world > 0) || !(texels > 0)) return 0;
  return std::log2(footprint * std::sqrt(texels / world));
}

bool TexturedSurface::covers(unsigned triangle, float u, float v, float dither) const {
  const scene::SurfaceMaterial* m = materialOf(triangle);
  if (!m || m->alphaMode == scene::AlphaMode::Opaque) return true;
  float alpha = m->opacity;
  if (m->baseTexture && triangle < triangles_->size()) {
    const scene::TexCoord uv = texCoordAt((*triangles_)[triangle], u, v);
    alpha *= m->baseTexture->sample(uv[0], uv[1], 0)[3];
  }
  // The blend test is strict, so alpha 0 is never there, even at dither 0; alpha 0.3 is there for
  // dithers below 0.3.
  return m->alphaMode == scene::AlphaMode::Mask ? alpha >= m->alphaCutoff : alpha > dither;
}

SurfaceShading TexturedSurface::shade(const Transform& placement, const Material& own,
                                      unsigned triangle, float u, float v, Vec3 geometricNormal,
                                      Vec3 direction, float distance, float spread) const {
  // The early returns below hand this back: a zero normal until one is found, the object's own
  // material and no emission.
  SurfaceShading out{{}, own, {}};
  if (triangle >= triangles_->size()) return out;
  const std::array<std::uint32_t, 3>& c = (*triangles_)[triangle];
  const auto& normals = surface_->normals;
  if (!normals.empty()) {
    const scene::Normal n = blend(normals[c[0]], normals[c[1]], normals[c[2]], u, v);
    out.normal = placement.normal({n[0], n[1], n[2]});
  }
  const scene::SurfaceMaterial* m = materialOf(triangle);
  if (!m) return out;
  const float facing = std::fabs(dot(normalize(geometricNormal), direction));
  // A slanted surface stretches the footprint: spread 0.001 at distance 10 and facing 0.5 gives
  // 0.02. The floor limits the stretch to 20 times at grazing angles.
  const float footprint = spread * distance / std::max(facing, 0.05f);
  const scene::TexCoord uv = texCoordAt(c, u, v);
  Color base = colorOf(m->baseColor);
  if (m->baseTexture) {
    // The level is worked out for each texture, as it depends on the texture's size.
    const scene::Rgba t = m->baseTexture->sample(
        uv[0], uv[1], levelOfDetail(placement, c, *m->baseTexture, footprint));
    base = base * Color{t[0], t[1], t[2]};
  }
  out.material = fromMetallicRoughness(base, m->metallic, m->roughness);
  out.emission = colorOf(m->emissive);
  // The texture only scales the emissive colour, so a black one stays dark whatever the texture
  // holds.
  if (m->emissiveTexture) {
    const scene::Rgba t = m->emissiveTexture->sample(
        uv[0], uv[1], levelOfDetail(placement, c, *m->emissiveTexture, footprint));
    out.emission = out.emission * Color{t[0], t[1], t[2]};
  }
  return out;
}

}  // namespace hexaform::render
