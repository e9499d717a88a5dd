// Whether a mesh can be drawn: every point finite in the ray tracer's precision, every index
// within the points. A large mesh rendered through many cameras is checked once, not per view.
#pragma once

#include <string>

#include "render_scene.h"

namespace hexaform::render {

// What is wrong with the mesh's buffers ("has a vertex that is not finite", "refers to vertex 7
// of 3"), or an empty string. The answer for a pair of buffers is remembered while they live; a
// new buffer, even one made where a released one stood, is checked afresh.
std::string meshProblem(const TriangleMesh& mesh);

}  // namespace hexaform::render
