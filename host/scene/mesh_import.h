// Triangle meshes from Wavefront OBJ files (faces with more corners are triangulated).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "object.h"

namespace hexaform::scene {

// Limits on what an imported mesh may hold.
constexpr uintmax_t kMaxMeshFileBytes = 64u << 20;
constexpr size_t kMaxMeshPoints = 1'000'000;
constexpr size_t kMaxMeshTriangles = 2'000'000;

// Reads the OBJ file into mesh (points and triangles; source is left as it is). False with
// error set when the file cannot be read, is too large or refers to points it does not have.
// Material libraries are not read: the scene's materials are its own.
bool importObj(const std::filesystem::path& file, Mesh& mesh, std::string& error);
// The same from the text of an OBJ file; errors do not name a file.
bool importObjText(std::string_view text, Mesh& mesh, std::string& error);

}  // namespace hexaform::scene
