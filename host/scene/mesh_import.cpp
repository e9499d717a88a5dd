#include "mesh_import.h"

#include "whole_file.h"

#include <tiny_obj_loader.h>

#include <cmath>

namespace hexaform::scene {

bool importObj(const std::filesystem::path& file, Mesh& mesh, std::string& error) {
  FileRead read = readWholeFile(file, kMaxMeshFileBytes);
  if (read.status == FileRead::TooLarge) return error = file.string() + ": mesh file too large", false;
  if (read.status == FileRead::Failed) return error = "cannot read " + file.string() + ": " + read.reason, false;
  const std::string& text = read.text;
  if (!importObjText(text, mesh, error)) return error = file.string() + ": " + error, false;
  return true;
}

bool importObjText(std::string_view text, Mesh& mesh, std::string& error) {
  if (text.size() > kMaxMeshFileBytes) return error = "mesh file too large", false;
  tinyobj::ObjReaderConfig config;
  config.triangulate = true;
  config.vertex_color = false;
  tinyobj::ObjReader reader;
  if (!reader.ParseFromString(std::string(text), std::string(), config))
    return error = reader.Error().empty() ? "not a mesh" : reader.Error(), false;

  const auto& coords = reader.GetAttrib().vertices;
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

  for (const auto& shape : reader.GetShapes()) {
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

}  // namespace hexaform::scene
