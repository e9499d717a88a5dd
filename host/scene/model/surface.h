// The surface of an imported mesh: its vertex normals, texture coordinates and materials, in the
// metallic-roughness terms of glTF, which every format's materials are read into.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace hexaform::scene {

class Texture;

struct LinearColor {
  float r = 1, g = 1, b = 1;
  bool operator==(const LinearColor&) const = default;
};

// How a surface's alpha (base colour alpha times its texture's) is honoured.
enum class AlphaMode { Opaque, Mask, Blend };

struct SurfaceMaterial {
  LinearColor baseColor;  // times the base texture
  float opacity = 1;      // times the base texture's alpha
  std::shared_ptr<const Texture> baseTexture;
  float metallic = 0, roughness = 1;
  LinearColor emissive{0, 0, 0};  // times the emissive texture
  std::shared_ptr<const Texture> emissiveTexture;
  AlphaMode alphaMode = AlphaMode::Opaque;
  float alphaCutoff = 0.5f;
  // Textures are compared by identity: a model's textures are decoded once and shared.
  bool operator==(const SurfaceMaterial&) const = default;
};

using Normal = std::array<float, 3>;
using TexCoord = std::array<float, 2>;  // u right, v up: v = 0 is the image's bottom row

// Normals and texture coordinates are per point (or empty: flat shading, no texture);
// `faceMaterials` names each triangle's entry of `materials` (empty: the first for every one).
// No materials at all: the object's own material applies.
struct Surface {
  std::vector<Normal> normals;
  std::vector<TexCoord> texCoords;
  std::vector<uint32_t> faceMaterials;
  std::vector<SurfaceMaterial> materials;
  bool operator==(const Surface&) const = default;
};

}  // namespace hexaform::scene
