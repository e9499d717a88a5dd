/*
 * Checks a scene before it is drawn and tells whether two scenes hold the same shapes.
 * sceneProblem takes the camera, the lights, the colours, the placements and the shapes in that
 * order and returns the first message it meets; its helpers answer the same way, with an empty
 * string for no problem. On the comparing side sameShapes goes through each shape's operator==,
 * which for meshes ends in sameGeometry, and shapesOf makes the copy a later scene can be compared
 * with.
 */
#include "render_scene.h"

#include <cmath>

#include "mesh_check.h"

namespace hexaform::render {

namespace {

// Infinity passes v > 0, so only the finite test turns it away; NaN fails both.
bool isPositive(float v) { return std::isfinite(v) && v > 0; }

std::string cameraProblem(const Camera& c) {
  if (!isFinite(c.position) || !isFinite(c.right) || !isFinite(c.up) || !isFinite(c.forward))
    return "the camera's position or orientation is not finite";
  // A zero vector or a parallel pair gives a zero cross product, so the three pairs cover both
  // faults. Unit length is not asked for: (2, 0, 0) with (0, 1, 0) gives length 2 and passes.
  if (length(cross(c.right, c.up)) == 0 || length(cross(c.up, c.forward)) == 0 ||
      length(cross(c.forward, c.right)) == 0)
    return "the camera's orientation vectors are zero or parallel";
  if (!isPositive(c.focalLength)) return "the camera's focal length must be above 0 mm";
  if (!isPositive(c.sensorWidth)) return "the camera's sensor width must be above 0 mm";
  if (!std::isfinite(c.filmOffsetX) || !std::isfinite(c.filmOffsetY))
    return "the camera's film offset is not finite";
  return {};
}

std::string placementProblem(const char* kind, std::size_t index, const Transform& t,
                             const Material& m) {
  const std::string name = std::string(kind) + " " + std::to_string(index);
  // Tested before the determinant, because a NaN determinant compares unequal to 0 and would pass
  // the next line. A negative determinant, from a mirrored placement, is accepted.
  if (!t.isFinite()) return name + " has a transform that is not finite";
  if (t.determinant() == 0) return name + " has a transform that flattens it";
  if (!isFinite(m.diffuse) || !isFinite(m.specular) || !std::isfinite(m.shininess))
    return name + " has a material that is not finite";
  return {};
}

template <class Shape>
std::string placementProblems(const char* kind, const std::vector<Shape>& shapes) {
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (auto p = placementProblem(kind, i, shapes[i].transform, shapes[i].material); !p.empty())
      return p;
  return {};
}

// An empty list means the surface lacks that data. Otherwise a mesh of 4 points and 2 triangles
// needs 4 normals, 4 texture coordinates and 2 face materials.
bool surfaceFits(const TriangleMesh& m) {
  if (!m.surface) return true;
  const scene::Surface& f = *m.surface;
  return (f.normals.empty() || f.normals.size() == m.vertices->size()) &&
         (f.texCoords.empty() || f.texCoords.size() == m.vertices->size()) &&
         (f.faceMaterials.empty() || f.faceMaterials.size() == m.triangles->size());
}

std::string shapeProblems(const RenderScene& s) {
  for (std::size_t i = 0; i < s.spheres.size(); ++i)
    if (!isPositive(s.spheres[i].radius) || !isFinite(s.spheres[i].center))
      return "sphere " + std::to_string(i) + " needs a finite centre and a radius above 0";
  for (std::size_t i = 0; i < s.boxes.size(); ++i) {
    const Vec3 e = s.boxes[i].size;
    if (!isPositive(e.x) || !isPositive(e.y) || !isPositive(e.z))
      return "box " + std::to_string(i) + " needs edge lengths above 0";
  }
  for (std::size_t i = 0; i < s.planes.size(); ++i)
    if (!isPositive(s.planes[i].width) || !isPositive(s.planes[i].depth))
      return "plane " + std::to_string(i) + " needs a width and depth above 0";
  for (std::size_t i = 0; i < s.meshes.size(); ++i) {
    if (auto p = meshProblem(s.meshes[i]); !p.empty()) return "mesh " + std::to_string(i) + " " + p;
    if (!surfaceFits(s.meshes[i]))
      return "mesh " + std::to_string(i) +
             " has normals, texture coordinates or face materials "
             "that do not fit its points and triangles";
  }
  return {};
}

}  // namespace

Camera cameraLookingAt(Vec3 position, Vec3 target, Vec3 worldUp) {
  Camera c;
  c.position = position;
  // The target must differ from the position and worldUp must not be parallel to the view, or
  // right has no direction. Forward (0, 0, 1) with worldUp (0, 1, 0) gives right (1, 0, 0); up is
  // then a product of two perpendicular unit vectors and needs no normalising.
  c.forward = normalize(target - position);
  c.right = normalize(cross(worldUp, c.forward));
  c.up = cross(c.forward, c.right);
  return c;
}

std::string sceneProblem(const RenderScene& s) {
  if (auto p = cameraProblem(s.camera); !p.empty()) return p;
  for (std::size_t i = 0; i < s.lights.size(); ++i) {
    const auto& l = s.lights[i];
    if (!isFinite(l.position) || !isFinite(l.color) || !std::isfinite(l.intensity))
      return "light " + std::to_string(i) + " has a value that is not finite";
  }
  if (!isFinite(s.ambient) || !isFinite(s.background))
    return "the ambient or background colour is not finite";
  // The list is built in full before the loop starts, so shapeProblems runs even when a placement
  // has failed. Its order only decides which message wins.
  for (auto p : {placementProblems("sphere", s.spheres), placementProblems("box", s.boxes),
                 placementProblems("plane", s.planes), placementProblems("mesh", s.meshes),
                 shapeProblems(s)})
    if (!p.empty()) return p;
  return {};
}

bool sameGeometry(const TriangleMesh& a, const TriangleMesh& b) {
  // The pointer tests come first so that shared buffers skip the comparison of their elements.
  // Surfaces with equal content in separate objects count as different.
  return a.surface == b.surface && (a.vertices == b.vertices || *a.vertices == *b.vertices) &&
         (a.triangles == b.triangles || *a.triangles == *b.triangles);
}

bool TriangleMesh::operator==(const TriangleMesh& other) const {
  return transform == other.transform && material == other.material && sameGeometry(*this, other);
}

bool sameShapes(const RenderScene& a, const RenderScene& b) {
  // Vectors compare in order, so the same shapes listed in another order are not the same.
  return a.spheres == b.spheres && a.boxes == b.boxes && a.planes == b.planes &&
         a.meshes == b.meshes;
}

RenderScene shapesOf(const RenderScene& scene) {
  RenderScene shapes;
  shapes.spheres = scene.spheres;
  shapes.boxes = scene.boxes;
  shapes.planes = scene.planes;
  shapes.meshes = scene.meshes;
  return shapes;
}

}  // namespace hexaform::render
