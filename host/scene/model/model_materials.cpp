#include <assimp/GltfMaterial.h>
#include <assimp/material.h>

#include <algorithm>
#include <cmath>

#include "assimp_scene.h"
#include "disk/whole_file.h"
#include "texture.h"

namespace hexaform::scene::model_detail {

namespace {

float finiteUnit(float v, float otherwise) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : otherwise;
}

LinearColor colorOf(const aiColor4D& c) {
  auto part = [](float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; };
  return {part(c.r), part(c.g), part(c.b)};
}

// A Phong exponent as the roughness whose highlight is about as wide.
float roughnessOfShininess(float shininess) {
  if (!(shininess > 0)) return 1;
  return std::clamp(std::sqrt(2.0f / (shininess + 2.0f)), 0.0f, 1.0f);
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The name of an entry of `folder` that is `name` in any letter case.
std::optional<std::string> nameInOtherCase(const std::filesystem::path& folder,
                                           const std::string& name) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (sameIgnoringCase(entry.path().filename().string(), name))
      return entry.path().filename().string();
  return std::nullopt;
}

std::string extensionOf(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

}  // namespace

const SurfaceMaterial& Materials::material(unsigned index) {
  auto found = read_.find(index);
  if (found != read_.end()) return found->second;
  SurfaceMaterial m;
  if (index < scene_.mNumMaterials && scene_.mMaterials[index]) m = read(*scene_.mMaterials[index]);
  return read_.emplace(index, std::move(m)).first->second;
}

unsigned Materials::texCoordSet(unsigned index) const {
  if (index >= scene_.mNumMaterials || !scene_.mMaterials[index]) return 0;
  const aiMaterial& m = *scene_.mMaterials[index];
  for (aiTextureType type : {aiTextureType_BASE_COLOR, aiTextureType_DIFFUSE}) {
    int set = 0;
    if (m.GetTextureCount(type) > 0 && m.Get(AI_MATKEY_UVWSRC(type, 0), set) == AI_SUCCESS)
      return unsigned(std::clamp(set, 0, int(AI_MAX_NUMBER_OF_TEXTURECOORDS) - 1));
  }
  return 0;
}

// glTF's metallic-roughness where the file has it; otherwise the diffuse colour, opacity and
// shininess of the older formats.
SurfaceMaterial Materials::read(const aiMaterial& m) {
  SurfaceMaterial out;
  aiColor4D color(1, 1, 1, 1);
  const bool base = m.Get(AI_MATKEY_BASE_COLOR, color) == AI_SUCCESS;
  if (!base) m.Get(AI_MATKEY_COLOR_DIFFUSE, color);
  out.baseColor = colorOf(color);
  // The older formats keep opacity apart: their diffuse colour's alpha means nothing.
  float opacity = base ? color.a : 1;
  if (!base) m.Get(AI_MATKEY_OPACITY, opacity);
  out.opacity = finiteUnit(opacity, 1);
  if (!base && out.opacity == 0) {
    // Exporters disagree on which way a transparency runs (COLLADA's 0 is opaque to many): a
    // surface that would not be seen at all is taken as meant to be seen.
    aiString name;
    m.Get(AI_MATKEY_NAME, name);
    warnings_.push_back("material " + std::string(name.C_Str()) +
                        " is fully transparent: taken as opaque");
    out.opacity = 1;
  }

  float metallic = 0, roughness = 1, shininess = 0;
  if (m.Get(AI_MATKEY_METALLIC_FACTOR, metallic) == AI_SUCCESS)
    out.metallic = finiteUnit(metallic, 0);
  if (m.Get(AI_MATKEY_ROUGHNESS_FACTOR, roughness) == AI_SUCCESS)
    out.roughness = finiteUnit(roughness, 1);
  else if (m.Get(AI_MATKEY_SHININESS, shininess) == AI_SUCCESS)
    out.roughness = roughnessOfShininess(shininess);

  aiColor4D emissive(0, 0, 0, 1);
  if (m.Get(AI_MATKEY_COLOR_EMISSIVE, emissive) == AI_SUCCESS) out.emissive = colorOf(emissive);

  aiString mode;
  if (m.Get(AI_MATKEY_GLTF_ALPHAMODE, mode) == AI_SUCCESS) {
    const std::string name = mode.C_Str();
    out.alphaMode = name == "MASK"    ? AlphaMode::Mask
                    : name == "BLEND" ? AlphaMode::Blend
                                      : AlphaMode::Opaque;
    float cutoff = 0.5f;
    if (m.Get(AI_MATKEY_GLTF_ALPHACUTOFF, cutoff) == AI_SUCCESS)
      out.alphaCutoff = finiteUnit(cutoff, 0.5f);
  } else if (out.opacity < 1) {
    out.alphaMode = AlphaMode::Blend;
  }

  out.baseTexture = texture(m, aiTextureType_BASE_COLOR);
  if (!out.baseTexture) out.baseTexture = texture(m, aiTextureType_DIFFUSE);
  out.emissiveTexture = texture(m, aiTextureType_EMISSIVE);
  // An emissive map without a colour glows as the map says.
  if (out.emissiveTexture && out.emissive == LinearColor{0, 0, 0}) out.emissive = {1, 1, 1};
  return out;
}

std::shared_ptr<const Texture> Materials::texture(const aiMaterial& m, aiTextureType type) {
  aiString path;
  if (m.GetTextureCount(type) == 0 || m.GetTexture(type, 0, &path) != AI_SUCCESS) return nullptr;
  const std::string key = path.C_Str();
  auto found = textures_.find(key);
  if (found != textures_.end()) return found->second;
  std::shared_ptr<const Texture> decoded = decode(key);
  textures_.emplace(key, decoded);
  return decoded;
}

// The image a material names, in the model's folder: as named (with Windows' separators
// read as such), else by its file name alone, as an artist's exported path from another machine
// often is; each also in other letter case, as on the file systems the model was made on.
std::optional<std::filesystem::path> Materials::imageFile(std::string path) const {
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::filesystem::path named = path;
  for (const std::filesystem::path& candidate : {named, named.filename()}) {
    const auto file = insideFolder(folder_, candidate);
    std::error_code ec;
    if (file && std::filesystem::is_regular_file(*file, ec)) return file;
    const std::filesystem::path parent = candidate.parent_path();
    const auto folder = parent.empty() ? std::optional(folder_) : insideFolder(folder_, parent);
    if (!folder) continue;
    if (const auto other = nameInOtherCase(*folder, candidate.filename().string()))
      if (const auto inside = insideFolder(folder_, *folder / *other);
          inside && std::filesystem::is_regular_file(*inside, ec))
        return inside;
  }
  return std::nullopt;
}

// An embedded texture from the file itself, else an image file beside the model. A texture
// that cannot be had is left out with a warning: the surface keeps its colour.
std::shared_ptr<const Texture> Materials::decode(const std::string& path) {
  std::string error;
  if (const aiTexture* embedded = scene_.GetEmbeddedTexture(path.c_str())) {
    std::shared_ptr<const Texture> texture;
    if (embedded->mHeight == 0) {
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(embedded->pcData);
      texture = decodeTexture({bytes, embedded->mWidth}, embedded->achFormatHint, true, error);
    } else if (embedded->mWidth <= 1u << 15 && embedded->mHeight <= 1u << 15) {
      Texture::Level level{int(embedded->mWidth), int(embedded->mHeight), {}};
      const size_t texels = size_t(embedded->mWidth) * embedded->mHeight;
      level.rgba.resize(texels * 4);
      for (size_t i = 0; i < texels; ++i) {
        const aiTexel& t = embedded->pcData[i];
        level.rgba[4 * i] = t.r, level.rgba[4 * i + 1] = t.g;
        level.rgba[4 * i + 2] = t.b, level.rgba[4 * i + 3] = t.a;
      }
      texture = std::make_shared<const Texture>(std::move(level), true);
    } else {
      error = "image too large";
    }
    if (!texture) warnings_.push_back("embedded image " + path + " left out: " + error);
    return texture;
  }
  const std::optional<std::filesystem::path> file = imageFile(path);
  if (!file) {
    warnings_.push_back("image " + path + " left out: it is not there in the model's folder");
    return nullptr;
  }
  const disk::FileRead read = disk::readWholeFile(*file, kMaxModelFileBytes);
  if (read.status != disk::FileRead::Read) {
    warnings_.push_back("image " + path + " left out: cannot read it");
    return nullptr;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(read.text.data());
  std::shared_ptr<const Texture> texture =
      decodeTexture({bytes, read.text.size()}, extensionOf(path), true, error);
  if (!texture) warnings_.push_back("image " + path + " left out: " + error);
  return texture;
}

}  // namespace hexaform::scene::model_detail
