// What the model reader's parts share about a scene the library has read.
#pragma once

#include <assimp/scene.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model.h"

namespace hexaform::scene::model_detail {

// Reads a model file in this process (readModel runs it in a process of its own).
ModelRead readModelHere(const std::filesystem::path& file);

// The file inside `folder` that a model names, or nothing when it lies outside (or there is no
// folder: a model read from bytes refers to no file).
std::optional<std::filesystem::path> insideFolder(const std::filesystem::path& folder,
                                                  const std::filesystem::path& named);

// The map from the file's axes and unit to the host's (linear, no offset).
Matrix axesOf(const aiScene& scene, std::string_view format);

inline Vec3 vec(const aiVector3D& v) { return {double(v.x), double(v.y), double(v.z)}; }
inline Matrix matrixOf(const aiMatrix4x4& m) {
  return {{m.a4, m.b4, m.c4}, {m.a1, m.b1, m.c1}, {m.a2, m.b2, m.c2}, {m.a3, m.b3, m.c3}};
}

// Each material of the scene read once, its textures decoded once and shared.
class Materials {
 public:
  Materials(const aiScene& scene, std::filesystem::path folder, std::vector<std::string>& warnings)
      : scene_(scene), folder_(std::move(folder)), warnings_(warnings) {}

  const SurfaceMaterial& material(unsigned index);
  // The texture coordinate set the base colour texture reads.
  unsigned texCoordSet(unsigned index) const;

 private:
  SurfaceMaterial read(const aiMaterial& m);
  std::shared_ptr<const Texture> texture(const aiMaterial& m, aiTextureType type);
  std::shared_ptr<const Texture> decode(const std::string& path);
  std::optional<std::filesystem::path> imageFile(std::string path) const;

  const aiScene& scene_;
  std::filesystem::path folder_;
  std::vector<std::string>& warnings_;
  std::map<unsigned, SurfaceMaterial> read_;
  std::map<std::string, std::shared_ptr<const Texture>> textures_;
};

}  // namespace hexaform::scene::model_detail
