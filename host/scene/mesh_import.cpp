#include "mesh_import.h"

#include <tiny_obj_loader.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

namespace hexaform::scene {

namespace {

// What tinyobj parsed out of one OBJ text.
struct Parsed {
  tinyobj::attrib_t attrib;
  std::vector<tinyobj::shape_t> shapes;
  std::string error;
};

// Material libraries the text names are not opened: the scene's materials are its own.
bool parse(std::istream& text, Parsed& parsed) {
  std::istringstream noMaterials;
  tinyobj::MaterialStreamReader materialReader(noMaterials);
  std::vector<tinyobj::material_t> materials;
  std::string warning;
  if (tinyobj::LoadObj(&parsed.attrib, &parsed.shapes, &materials, &warning, &parsed.error, &text,
                       &materialReader, /*triangulate=*/true, /*default_vcols_fallback=*/false))
    return true;
  if (parsed.error.empty()) parsed.error = "not a mesh";
  return false;
}

// The points and triangles parsed; the mesh is left as it was on an error.
bool meshFrom(const Parsed& parsed, Mesh& mesh, std::string& error) {
  const auto& coords = parsed.attrib.vertices;
  size_t pointCount = coords.size() / 3;
  if (pointCount > kMaxMeshPoints) return error = "too many points", false;
  Mesh read;
  read.points.reserve(pointCount);
  for (size_t i = 0; i < pointCount; ++i) {
    Vec3 p{coords[3 * i], coords[3 * i + 1], coords[3 * i + 2]};
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      return error = "a point is not finite", false;
    read.points.push_back(p);
  }

  for (const auto& shape : parsed.shapes) {
    const auto& indices = shape.mesh.indices;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      std::array<uint32_t, 3> tri{};
      for (size_t k = 0; k < 3; ++k) {
        int v = indices[i + k].vertex_index;
        if (v < 0 || static_cast<size_t>(v) >= pointCount)
          return error = "a face refers to a missing point", false;
        tri[k] = static_cast<uint32_t>(v);
      }
      if (read.triangles.size() == kMaxMeshTriangles) return error = "too many triangles", false;
      read.triangles.push_back(tri);
    }
  }
  mesh.points = std::move(read.points);
  mesh.triangles = std::move(read.triangles);
  return true;
}

}  // namespace

// The file is parsed as it streams in, never held whole in memory.
bool importObj(const std::filesystem::path& file, Mesh& mesh, std::string& error) {
  std::error_code ec;
  uintmax_t bytes = std::filesystem::file_size(file, ec);
  if (ec) return error = "cannot read " + file.string() + ": " + ec.message(), false;
  if (bytes > kMaxMeshFileBytes) return error = file.string() + ": mesh file too large", false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return error = "cannot read " + file.string(), false;
  Parsed parsed;
  if (!parse(in, parsed)) return error = file.string() + ": " + parsed.error, false;
  if (in.bad()) return error = "cannot read " + file.string(), false;
  if (!meshFrom(parsed, mesh, error)) return error = file.string() + ": " + error, false;
  return true;
}

bool importObjText(std::string_view text, Mesh& mesh, std::string& error) {
  if (text.size() > kMaxMeshFileBytes) return error = "mesh file too large", false;
  std::istringstream in{std::string(text)};
  Parsed parsed;
  if (!parse(in, parsed)) return error = parsed.error, false;
  return meshFrom(parsed, mesh, error);
}

}  // namespace hexaform::scene
