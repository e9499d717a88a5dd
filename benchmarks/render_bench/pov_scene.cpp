#include "pov_scene.h"

#include <sstream>

namespace hexaform::render::bench {

namespace {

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
  if (specular > 0) o << " specular " << specular << " roughness " << 1.0f / m.shininess;
  o << " } }";
  return o.str();
}

std::string triangles(const std::vector<Vec3>& world,
                      const std::vector<std::array<std::uint32_t, 3>>& faces,
                      const std::string& tex) {
  std::ostringstream o;
  o << "mesh {\n";
  for (const auto& f : faces)
    o << "  triangle { " << vec(world[f[0]]) << ", " << vec(world[f[1]]) << ", " << vec(world[f[2]])
      << " }\n";
  o << "  " << tex << "\n}\n";
  return o.str();
}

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
  o << "#version 3.7;\nglobal_settings { assumed_gamma 1.0 ambient_light rgb <1, 1, 1> "
       "max_trace_level 1 }\n";
  o << "background { rgb " << vec(s.background) << " }\n" << camera(s.camera, width, height);
  for (const auto& l : s.lights)
    o << "light_source { " << vec(l.position) << " color rgb " << vec(l.color * l.intensity)
      << (l.castsShadows ? "" : " shadowless") << " }\n";
  for (const auto& sp : s.spheres)
    o << "sphere { " << vec(sp.center) << ", " << sp.radius << ' '
      << texture(sp.material, s.ambient) << ' ' << matrix(sp.transform) << " }\n";
  for (const auto& b : s.boxes)
    o << "box { " << vec(b.size * -0.5f) << ", " << vec(b.size * 0.5f) << ' '
      << texture(b.material, s.ambient) << ' ' << matrix(b.transform) << " }\n";
  for (const auto& p : s.planes) {
    const auto corner = [&](float x, float z) {
      return p.transform.point({x * p.width, 0, z * p.depth});
    };
    o << triangles({corner(-.5f, -.5f), corner(.5f, -.5f), corner(.5f, .5f), corner(-.5f, .5f)},
                   {{0, 2, 1}, {0, 3, 2}}, texture(p.material, s.ambient));
  }
  for (const auto& m : s.meshes) {
    std::vector<Vec3> world;
    for (Vec3 v : m.vertices) world.push_back(m.transform.point(v));
    o << triangles(world, m.triangles, texture(m.material, s.ambient));
  }
  return o.str();
}

}  // namespace hexaform::render::bench
