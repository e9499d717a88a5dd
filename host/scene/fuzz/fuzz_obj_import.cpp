// The OBJ importer on arbitrary bytes: a mesh whose triangles stay within its points, or a
// message.
#include <cstdlib>
#include <string_view>

#include "scene/mesh_import.h"

using namespace hexaform::scene;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Mesh mesh;
  std::string error;
  if (!importObjText({reinterpret_cast<const char*>(data), size}, mesh, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const auto& t : mesh.triangles())
    for (uint32_t i : t)
      if (i >= mesh.points().size()) std::abort();
  return 0;
}
