// The ray tracer keeps the acceleration structure of the last scene while only the camera or the
// light changes, and never draws a stale shape: every picture equals a fresh renderer's.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "fixtures.h"
#include "render/document_render.h"
#include "render/ray_renderer.h"
#include "render/scene_adapter.h"
#include "scene/evaluate.h"
#include "scene/scene_file.h"

namespace hexaform::render {
namespace {

constexpr int kWidth = 64, kHeight = 36;

Image freshPicture(const RenderScene& scene) {
  RayRenderer renderer;
  Image image;
  EXPECT_EQ(renderer.render(scene, {kWidth, kHeight, 4}, image, {}).status,
            RenderStatus::Completed);
  return image;
}

bool samePictures(const Image& a, const Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (std::size_t i = 0; i < a.pixels().size(); ++i) {
    const Rgba p = a.pixels()[i], q = b.pixels()[i];
    if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
  }
  return true;
}

// A floor, a sphere, a box and a two-triangle mesh, seen from behind and above.
RenderScene shapes() {
  RenderScene s = testing::sphereAhead({0, 0, 10});
  s.camera = cameraLookingAt({0, 4, -4}, {0, 0, 10});
  Plane floor;
  floor.transform = Transform::translation({0, -1, 0});
  s.planes.push_back(floor);
  Box box;
  box.transform = Transform::translation({-3, 0, 12});
  s.boxes.push_back(box);
  TriangleMesh mesh;
  mesh.transform = Transform::translation({3, 0, 12});
  mesh.vertices =
      std::make_shared<const Vertices>(Vertices{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
  mesh.triangles = std::make_shared<const Triangles>(Triangles{{0, 1, 2}, {0, 2, 3}});
  s.meshes.push_back(mesh);
  return s;
}

TEST(SceneReuse, OnlyAChangedShapeBuildsAgainAndNoChangeIsMissed) {
  struct Case {
    const char* change;
    std::function<void(RenderScene&)> apply;
    bool builds;
  } cases[] = {
      {"camera moved",
       [](RenderScene& s) {
         s.camera = cameraLookingAt({2, 3, -5}, {0, 0, 10});
       },
       false},
      {"light moved",
       [](RenderScene& s) {
         s.lights[0].position = {4, 4, 0};
       },
       false},
      {"ambient changed",
       [](RenderScene& s) {
         s.ambient = {0.3f, 0.1f, 0.1f};
       },
       false},
      {"sphere moved", [](RenderScene& s) { s.spheres[0].center.x += 0.5f; }, true},
      {"sphere recoloured",
       [](RenderScene& s) {
         s.spheres[0].material.diffuse = {1, 0, 0};
       },
       true},
      {"box turned",
       [](RenderScene& s) {
         s.boxes[0].transform.x = {0.7f, 0, 0.7f};
       },
       true},
      {"floor moved", [](RenderScene& s) { s.planes[0].transform.origin.y = -0.5f; }, true},
      {"one mesh point moved",
       [](RenderScene& s) {
         Vertices moved = *s.meshes[0].vertices;
         moved[2].y = 2;
         s.meshes[0].vertices = std::make_shared<const Vertices>(moved);
       },
       true},
      {"mesh triangle dropped",
       [](RenderScene& s) {
         Triangles fewer = *s.meshes[0].triangles;
         fewer.pop_back();
         s.meshes[0].triangles = std::make_shared<const Triangles>(fewer);
       },
       true},
      {"sphere added",
       [](RenderScene& s) {
         s.spheres.push_back(s.spheres[0]);
         s.spheres.back().center = {0, 0, 6};
       },
       true},
  };
  for (const auto& c : cases) {
    RayRenderer renderer;
    RenderScene scene = shapes();
    Image image;
    ASSERT_EQ(renderer.render(scene, {kWidth, kHeight, 4}, image, {}).status,
              RenderStatus::Completed);
    const Image before = image;
    c.apply(scene);
    ASSERT_EQ(renderer.render(scene, {kWidth, kHeight, 4}, image, {}).status,
              RenderStatus::Completed);
    EXPECT_FALSE(samePictures(image, before)) << c.change << ": the change cannot be seen";
    EXPECT_TRUE(samePictures(image, freshPicture(scene))) << c.change;
    EXPECT_EQ(renderer.scenesBuilt(), c.builds ? 2 : 1) << c.change;
  }
}

// A camera at the origin looking along +Z, a lamp beside it and a square mesh ahead.
std::unique_ptr<scene::Document> squareAhead() {
  auto doc = scene::Document::makeNew();
  auto& camera =
      doc->addObject(std::make_unique<scene::Object>("Camera", scene::ObjectType::Camera));
  doc->addObject(std::make_unique<scene::Object>("Lamp", scene::ObjectType::Light));
  auto& square = doc->addObject(std::make_unique<scene::Object>("Square", scene::ObjectType::Mesh));
  square.mesh.setShape({{{-100, -100, 500}, {100, -100, 500}, {100, 100, 500}, {-100, 100, 500}},
                        {{0, 1, 2}, {0, 2, 3}}});
  doc->renderView()->camera = &camera;
  return doc;
}

// The render draws the document's own points; a shape replaced in the document (an edit, an
// undo, the file read again) is what the next render on the same renderer shows.
TEST(SceneReuse, AMeshShapeReplacedInTheDocumentShowsAndABadOneIsRefused) {
  auto doc = squareAhead();
  scene::Mesh& mesh = doc->findObject("Square")->mesh;
  RayRenderer renderer;
  Image image;
  auto render = [&] {
    return renderer.render(renderSceneOf(*doc, kWidth, kHeight), {kWidth, kHeight, 4}, image, {});
  };
  EXPECT_EQ(renderSceneOf(*doc, kWidth, kHeight).meshes[0].vertices.get(), &mesh.points())
      << "the render copied the points";
  ASSERT_EQ(render().status, RenderStatus::Completed);
  const Image first = image;

  mesh.setShape(*mesh.shape());
  ASSERT_EQ(render().status, RenderStatus::Completed);
  EXPECT_TRUE(samePictures(image, first));
  EXPECT_EQ(renderer.scenesBuilt(), 1) << "the same points in a new shape built again";

  scene::MeshShape moved = *mesh.shape();
  moved.points[2].y = 180;
  mesh.setShape(moved);
  ASSERT_EQ(render().status, RenderStatus::Completed);
  EXPECT_FALSE(samePictures(image, first)) << "the moved point cannot be seen";
  EXPECT_TRUE(samePictures(image, freshPicture(renderSceneOf(*doc, kWidth, kHeight))));
  EXPECT_EQ(renderer.scenesBuilt(), 2);

  moved.points[1].x = std::numeric_limits<double>::infinity();
  mesh.setShape(moved);
  const RenderOutcome refused = render();
  EXPECT_EQ(refused.status, RenderStatus::Failed);
  EXPECT_EQ(refused.message, "mesh 0 has a vertex that is not finite");
}

// The demo's near ball moves from frame to frame; the rig renders each frame through its eight
// cameras, one render call each, on one renderer.
TEST(SceneReuse, AnAnimatedObjectSeenThroughTheRigStandsWhereItsFrameHasIt) {
  auto demo = scene::loadScene(std::string(EXAMPLES_FOLDER) + "/demo.hxf");
  ASSERT_TRUE(demo.document) << demo.error;
  auto rig = scene::loadScene(std::string(RES_FOLDER) + "/oculane.hxf");
  ASSERT_TRUE(rig.document) << rig.error;
  scene::Document& doc = *demo.document;
  scene::merge(doc, *rig.document);
  scene::Settings settings = doc.activeRenderData()->settings;
  settings.set(RS_WIDTH, int32_t{kWidth});
  settings.set(RS_HEIGHT, int32_t{kHeight});
  settings.set(RS_FRAMEMODE, int32_t{FRAME_MODE_MANUAL});
  settings.set(RS_FPS, 25.0);
  settings.set(RS_PATH, scene::FilePath{""});

  RayRenderer renderer;
  const int frames[] = {0, 5, 10};
  Image firstCameraAt[3];
  for (int f = 0; f < 3; ++f) {
    settings.set(RS_FRAMEFROM, scene::Time{frames[f], 25});
    settings.set(RS_FRAMETO, scene::Time{frames[f], 25});
    for (int c = 1; c <= 8; ++c) {
      const std::string name = "Oculane Camera " + std::to_string(c);
      doc.renderView()->camera = doc.findObject(name);
      ASSERT_NE(doc.renderView()->camera, nullptr) << name;
      SequenceSettings sequence = sequenceSettingsOf(settings);
      sequence.image.samplesPerPixel = 4;
      const SequenceOutcome outcome = renderDocument(renderer, doc, sequence, {}).sequence;
      ASSERT_EQ(outcome.status, RenderStatus::Completed) << outcome.message;
      doc.time = scene::Time{frames[f], 25};
      scene::evaluate(doc);
      EXPECT_TRUE(
          samePictures(outcome.lastImage, freshPicture(renderSceneOf(doc, kWidth, kHeight))))
          << name << " at frame " << frames[f];
      if (c == 1) firstCameraAt[f] = outcome.lastImage;
    }
  }
  EXPECT_FALSE(samePictures(firstCameraAt[0], firstCameraAt[1])) << "the ball does not move";
  EXPECT_FALSE(samePictures(firstCameraAt[1], firstCameraAt[2])) << "the ball does not move";
  EXPECT_EQ(renderer.scenesBuilt(), 3) << "one acceleration structure per frame";
}

}  // namespace
}  // namespace hexaform::render
