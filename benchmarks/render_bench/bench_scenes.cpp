/*
 * Assembles scene documents in memory and generates a torus mesh as OBJ text. The mesh scene
 * starts from the primitives scene, so both share one camera, light, floor and output settings,
 * and a change there alters both. It stores only the path of the mesh, so the file has to be
 * written separately before anything reads that mesh.
 */
#include "bench_scenes.h"

#include <cmath>
#include <cstdio>

#include "scene/object.h"
#include "scene/render_data.h"

namespace hexaform::render::bench {

namespace {

// Ownership passes to the document; the returned reference lets the caller fill in the fields that
// depend on the type.
scene::Object& add(scene::Document& doc, const char* name, scene::ObjectType type,
                   scene::Vec3 position) {
  auto& object = doc.addObject(std::make_unique<scene::Object>(name, type));
  object.transform.position = position;
  return object;
}

void paint(scene::Object& object, scene::Color color, double specular) {
  object.material.color = color;
  object.material.specular = specular;
}

}  // namespace

std::unique_ptr<scene::Document> primitivesScene(const std::string& output) {
  auto doc = scene::Document::makeNew();
  auto& camera = add(*doc, "Camera", scene::ObjectType::Camera, {0, 40, 0});
  camera.camera.focal = 30;
  // The view holds a plain pointer, so the camera has to stay in the document for as long as the
  // view uses it.
  doc->renderView()->camera = &camera;

  auto& floor = add(*doc, "Floor", scene::ObjectType::Plane, {0, -60, 600});
  floor.primitive.size = {4000, 1, 4000};
  paint(floor, {0.7, 0.7, 0.7}, 0);
  const struct {
    const char* name;
    scene::Vec3 at;
    double radius;
    scene::Color color;
    double specular;
  } spheres[] = {{"Red Ball", {-130, -10, 430}, 50, {0.9, 0.2, 0.15}, 0.4},
                 {"Green Ball", {30, -25, 330}, 35, {0.2, 0.7, 0.25}, 0},
                 {"Blue Ball", {190, 20, 640}, 80, {0.2, 0.35, 0.85}, 0.4}};
  // Each ball touches the floor at y = -60: its centre height less its radius gives that, as in
  // -10 - 50 for the red one and 20 - 80 for the blue one.
  for (const auto& s : spheres) {
    auto& ball = add(*doc, s.name, scene::ObjectType::Sphere, s.at);
    ball.primitive.radius = s.radius;
    paint(ball, s.color, s.specular);
  }
  auto& box = add(*doc, "Box", scene::ObjectType::Cube, {-20, -20, 560});
  box.primitive.size = {80, 80, 80};
  box.transform.rotation = {0.5, 0, 0};
  paint(box, {0.9, 0.6, 0.2}, 0);
  auto& lamp = add(*doc, "Lamp", scene::ObjectType::Light, {300, 400, -100});
  lamp.light.shadow = true;

  scene::Settings& settings = doc->activeRenderData()->settings;
  settings.set(RS_WIDTH, int32_t{kWidth});
  settings.set(RS_HEIGHT, int32_t{kHeight});
  settings.set(RS_PATH, scene::FilePath{output});
  return doc;
}

std::unique_ptr<scene::Document> meshScene(const std::string& output, const std::string& meshFile) {
  auto doc = primitivesScene(output);
  auto& torus = add(*doc, "Torus", scene::ObjectType::Mesh, {90, -35, 450});
  torus.transform.rotation = {0.3, 0.4, 0};
  torus.mesh.source = meshFile;
  paint(torus, {0.95, 0.8, 0.35}, 0.3);
  return doc;
}

bool writeTorusObj(const std::filesystem::path& file, int segments, int sides) {
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) return false;
  constexpr double kRing = 70, kTube = 25;
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < sides; ++j) {
      const double u = 2 * M_PI * i / segments, v = 2 * M_PI * j / sides;
      // The distance from the axis runs from 45 to 95; a tube radius below the ring radius keeps
      // the hole open.
      const double r = kRing + kTube * std::cos(v);
      std::fprintf(out, "v %.5f %.5f %.5f\n", r * std::cos(u), kTube * std::sin(v),
                   r * std::sin(u));
    }
  // OBJ numbers points from 1.
  const auto at = [&](int i, int j) { return (i % segments) * sides + (j % sides) + 1; };
  // The index wraps in both directions, so the seams reuse the first points. With 4 segments and 3
  // sides, at(3, 2) is 12 and at(4, 3) is 1 again.
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < sides; ++j) {
      std::fprintf(out, "f %d %d %d\n", at(i, j), at(i + 1, j), at(i + 1, j + 1));
      std::fprintf(out, "f %d %d %d\n", at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
  // Closing flushes what is still buffered, so a failure of that last write also gives false.
  return std::fclose(out) == 0;
}

}  // namespace hexaform::render::bench
