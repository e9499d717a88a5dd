// The benchmark's scenes as a user saves them: a floor, three spheres, a box and one
// shadow-casting light at 1920 x 1080; the second adds a torus of a million triangles read from
// an OBJ file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "scene/document.h"

namespace hexaform::render::bench {

inline constexpr int kWidth = 1920, kHeight = 1080;

// The primitives, rendering into `output` (relative to the folder the render runs in).
std::unique_ptr<scene::Document> primitivesScene(const std::string& output);

// The primitives and a mesh object whose source is `meshFile` (relative to the scene's folder).
std::unique_ptr<scene::Document> meshScene(const std::string& output, const std::string& meshFile);

// Writes a torus of segments x sides x 2 triangles as an OBJ file; false when it cannot.
bool writeTorusObj(const std::filesystem::path& file, int segments, int sides);

}  // namespace hexaform::render::bench
