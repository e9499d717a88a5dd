// The model reader on arbitrary bytes, the first byte choosing the format (binary and text glTF,
// FBX, COLLADA): a model whose meshes hold together, or a message.
#include <cstdlib>
#include <string_view>

#include "scene/model/model.h"

using namespace hexaform::scene;

namespace {

void check(const ModelNode& node) {
  if (node.shape) {
    const MeshShape& s = *node.shape;
    for (const auto& t : s.triangles)
      for (uint32_t i : t)
        if (i >= s.points.size()) std::abort();
    const Surface& f = s.surface;
    if (!f.normals.empty() && f.normals.size() != s.points.size()) std::abort();
    if (!f.texCoords.empty() && f.texCoords.size() != s.points.size()) std::abort();
    if (!f.faceMaterials.empty() && f.faceMaterials.size() != s.triangles.size()) std::abort();
    for (uint32_t m : f.faceMaterials)
      if (m >= f.materials.size()) std::abort();
  }
  for (const ModelNode& child : node.children) check(child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static constexpr const char* kFormats[] = {"glb", "gltf", "fbx", "dae"};
  const ModelRead read = readModelBytes({data + 1, size - 1}, kFormats[data[0] % 4]);
  if (!read.model) {
    if (read.error.empty() || read.error.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  check(read.model->root);
  return 0;
}
