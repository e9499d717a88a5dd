/*
 * Turns a render scene into POV-Ray scene text, one statement per object. povScene writes the
 * global settings, background and camera, then lights, spheres, boxes, floors and meshes, with the
 * helpers above it each returning a piece of text. Shapes get their texture first and their
 * placement matrix last. No state is kept between calls.
 */
#include "pov_scene.h"

#include <cstdio>
#include <sstream>

namespace hexaform::render::bench {

namespace {

// Nine significant digits are enough to give back the same float when the text is read.
std::string vec(Vec3 v) {
  std::ostringstream o;
  o.precision(9);
  o << '<' << v.x << ", " << v.y << ", " << v.z << '>';
  return o.str();
}

// POV's matrix keyword takes the images of the local axes as rows, then the origin.
std::string matrix(const Transform& t) {
  std::ostringstream o;
  o.precision(9);
  o << "matrix <" << t.x.x << ", " << t.x.y << ", " << t.x.z << ", " << t.y.x << ", " << t.y.y
    << ", " << t.y.z << ", " << t.z.x << ", " << t.z.y << ", " << t.z.z << ", " << t.origin.x
    << ", " << t.origin.y << ", " << t.origin.z << '>';
  return o.str();
}

std::string texture(const Material& m, Color ambient) {
  std::ostringstream o;
  const float specular = (m.specular.x + m.specular.y + m.specular.z) / 3;
  o << "texture { pigment { rgb " << vec(m.diffuse) << " } finish { ambient rgb " << vec(ambient)
    << " diffuse 1 brilliance 1";
  // A shininess of 50 becomes roughness 0.02. Without a highlight the division is skipped, so
  // shininess may then be 0.
  if (specular > 0) o << " specular " << specular << " roughness " << 1.0f / m.shininess;
  o << " } }";
  return o.str();
}

// One mesh2 in local coordinates under its placement, as a POV-Ray user writes a mesh.
std::string mesh2(const Vertices& local, const Triangles& faces, const std::string& tex,
                  const Transform& placement) {
  std::string o = "mesh2 {\n  vertex_vectors { " + std::to_string(local.size());
  // Room for one entry: three numbers of at most 16 characters each, plus brackets and commas.
  char number[160];
  for (const auto& v : local) {
    std::snprintf(number, sizeof number, ",\n<%.9g,%.9g,%.9g>", v.x, v.y, v.z);
    o += number;
  }
  o += " }\n  face_indices { " + std::to_string(faces.size());
  for (const auto& f : faces) {
    std::snprintf(number, sizeof number, ",\n<%u,%u,%u>", f[0], f[1], f[2]);
    o += number;
  }
  return o + " }\n  " + tex + "\n  " + matrix(placement) + "\n}\n";
}

// POV spans the picture with right and up at the end of direction, so the axes are normalized
// first and take their lengths from the film alone. A sensor 36 wide at 640 x 360 gives up a
// length of 36 * 360 / 640 = 20.25, and a filmOffsetX of 0.1 shifts direction by 3.6 along right.
std::string camera(const Camera& c, int width, int height) {
  const float sensorHeight = c.sensorWidth * float(height) / float(width);
  const Vec3 right = normalize(c.right), up = normalize(c.up), forward = normalize(c.forward);
  const Vec3 direction = forward * c.focalLength + right * (c.filmOffsetX * c.sensorWidth) +
                         up * (c.filmOffsetY * sensorHeight);
  return "camera {\n  perspective\n  location " + vec(c.position) + "\n  direction " +
         vec(direction) + "\n  right " + vec(right * c.sensorWidth) + "\n  up " +
         vec(up * sensorHeight) + "\n}\n";
}

}  // namespace

std::string povScene(const RenderScene& s, int width, int height) {
  std::ostringstream o;
  // An ambient_light of 1 leaves the ambient of each finish unscaled.
  o << "#version 3.7;\nglobal_settings { assumed_gamma 1.0 ambient_light rgb <1, 1, 1> "
       "max_trace_level 1 }\n";
  o << "background { rgb " << vec(s.background) << " }\n" << camera(s.camera, width, height);
  for (const auto& l : s.lights)
    o << "light_source { " << vec(l.position) << " color rgb " << vec(l.color * l.intensity)
      << (l.castsShadows ? "" : " shadowless") << " }\n";
  for (const auto& sp : s.spheres)
    o << "sphere { " << vec(sp.center) << ", " << sp.radius << ' '
      << texture(sp.material, s.ambient) << ' ' << matrix(sp.transform) << " }\n";
  // POV takes two opposite corners; a size of 2 runs from -1 to 1 around the local origin.
  for (const auto& b : s.boxes)
    o << "box { " << vec(b.size * -0.5f) << ", " << vec(b.size * 0.5f) << ' '
      << texture(b.material, s.ambient) << ' ' << matrix(b.transform) << " }\n";
  // A floor is a unit square in the local xz plane, stretched by the scaling: a width of 4 puts
  // its corners at x = -2 and 2.
  for (const auto& p : s.planes)
    o << mesh2({{-.5, 0, -.5}, {.5, 0, -.5}, {.5, 0, .5}, {-.5, 0, .5}}, {{0, 2, 1}, {0, 3, 2}},
               texture(p.material, s.ambient),
               p.transform * Transform::scaling({p.width, 1, p.depth}));
  for (const auto& m : s.meshes)
    o << mesh2(*m.vertices, *m.triangles, texture(m.material, s.ambient), m.transform);
  return o.str();
}

}  // namespace hexaform::render::bench
