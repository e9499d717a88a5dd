/*
 * Fills a render scene directly in the renderer's own types, without a document or a mesh file.
 * Small helpers supply materials, placement and a generated mesh; each finished shape is then
 * copied into the scene's list for its kind. No input or randomness goes in, so repeated calls
 * describe the same scene.
 */
#include "demo_scene.h"

#include <cmath>

namespace hexaform::render::bench {

namespace {

Material matte(Color c) { return {c, {0, 0, 0}, 32}; }
Material glossy(Color c) { return {c, {0.5f, 0.5f, 0.5f}, 48}; }

// Turned by `degrees` about the vertical axis, then moved to `at`.
Transform turnedAbout(float degrees, Vec3 at) {
  // The three axes stay at unit length and right angles, so turning never scales a shape. At 90
  // degrees the first becomes (0, 0, -1) and the third (1, 0, 0), up to rounding.
  const float a = degrees * float(M_PI) / 180.0f;
  return {{std::cos(a), 0, -std::sin(a)}, {0, 1, 0}, {std::sin(a), 0, std::cos(a)}, at};
}

// A torus lying on the floor: `segments` around the ring, `sides` around the tube.
TriangleMesh torus(float ring, float tube, int segments, int sides) {
  // Points are stored ring section by ring section, which the index formula below relies on. A
  // count of zero gives an empty mesh, since the loops never run.
  TriangleMesh m;
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < sides; ++j) {
      const float u = 2 * float(M_PI) * float(i) / float(segments);
      const float v = 2 * float(M_PI) * float(j) / float(sides);
      const float r = ring + tube * std::cos(v);
      m.vertices.push_back({r * std::cos(u), tube * std::sin(v), r * std::sin(u)});
    }
  // Indices start at 0 and wrap at both seams: with 24 segments and 12 sides, at(23, 11) is 287,
  // the last point, and at(24, 12) is 0.
  const auto at = [&](int i, int j) { return std::uint32_t((i % segments) * sides + (j % sides)); };
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < sides; ++j) {
      // Both triangles of a quad share the diagonal from (i, j) to (i + 1, j + 1), so they cover
      // it without a gap.
      m.triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
      m.triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    }
  return m;
}

}  // namespace

RenderScene demoScene() {
  RenderScene s;
  s.camera = cameraLookingAt({0, 2.6f, -9}, {0, 0.9f, 2});
  s.camera.focalLength = 30;
  s.camera.sensorWidth = 36;
  s.ambient = {0.08f, 0.08f, 0.09f};
  s.background = {0.55f, 0.65f, 0.8f};
  s.lights = {{{6, 9, -7}, {1.0f, 0.92f, 0.8f}, 0.85f, true},
              {{-7, 6, -2}, {0.6f, 0.7f, 1.0f}, 0.45f, true}};

  Plane floor;
  floor.width = floor.depth = 200;
  floor.material = matte({0.75f, 0.72f, 0.68f});
  s.planes.push_back(floor);

  const struct {
    Vec3 at;
    float radius;
    Material material;
  } spheres[] = {{{-2.6f, 0.9f, -1.5f}, 0.9f, glossy({0.85f, 0.2f, 0.15f})},
                 {{0.4f, 0.6f, 0.5f}, 0.6f, matte({0.2f, 0.6f, 0.25f})},
                 {{2.8f, 1.3f, 3}, 1.3f, glossy({0.2f, 0.35f, 0.85f})},
                 {{-1.2f, 1.1f, 6}, 1.1f, matte({0.9f, 0.75f, 0.2f})},
                 {{4.5f, 1.6f, 10}, 1.6f, glossy({0.7f, 0.7f, 0.72f})},
                 {{-5, 2, 14}, 2, matte({0.55f, 0.3f, 0.65f})}};
  // Each centre's y equals the radius, which puts the lowest point at height 0; change the two
  // together.
  for (const auto& d : spheres) {
    Sphere sphere;
    sphere.transform = Transform::translation(d.at);
    sphere.radius = d.radius;
    sphere.material = d.material;
    s.spheres.push_back(sphere);
  }

  const struct {
    Vec3 at, size;
    float turn;
    Color color;
  } boxes[] = {{{1.6f, 0.4f, -3}, {0.8f, 0.8f, 0.8f}, 20, {0.9f, 0.5f, 0.1f}},
               {{-3.5f, 0.75f, 3}, {1.5f, 1.5f, 1.5f}, -35, {0.3f, 0.7f, 0.75f}},
               {{1, 1, 8}, {1.2f, 2, 1.2f}, 10, {0.8f, 0.8f, 0.75f}},
               {{7, 1.5f, 16}, {3, 3, 3}, 45, {0.6f, 0.35f, 0.25f}}};
  // Here y is half the box's height, 0.4 for 0.8, so the bottom is at 0 too, and a turn about the
  // vertical axis keeps it there.
  for (const auto& d : boxes) {
    Box box;
    box.transform = turnedAbout(d.turn, d.at);
    box.size = d.size;
    box.material = matte(d.color);
    s.boxes.push_back(box);
  }

  TriangleMesh ring = torus(0.7f, 0.25f, 24, 12);
  // The lift of 0.25 matches the tube radius, so the ring rests at height 0 like the other shapes.
  ring.transform = turnedAbout(30, {-0.9f, 0.25f, -4});
  ring.material = glossy({0.95f, 0.8f, 0.35f});
  s.meshes.push_back(ring);
  return s;
}

}  // namespace hexaform::render::bench
