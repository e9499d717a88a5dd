// The ray tracer keeps the acceleration structure of the last scene while only the camera or the
// light changes, and with instanced meshes each mesh's own structure while its geometry stays;
// it never draws a stale shape: every picture equals a fresh renderer's.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <utility>

#include "fixtures.h"
#include "render/document_render.h"
#include "render/ray_renderer.h"
#include "render/scene_adapter.h"
#include "scene/evaluate.h"
#include "scene/model/texture.h"
#include "scene/scene_file.h"

namespace hexaform::render {
namespace {

// Pictures are compared value by value with those of freshPicture, so whatever is compared must be
// rendered at this size and with the same 4 samples per pixel.
constexpr int kWidth = 64, kHeight = 36;

// Every mesh as an instance, however small.
constexpr MeshPlacement kEveryMeshInstanced{1};

Image freshPicture(const RenderScene& scene, MeshPlacement meshes = kMeshesInWorld) {
  RayRenderer renderer(meshes);
  Image image;
  EXPECT_EQ(renderer.render(scene, {kWidth, kHeight, 4}, image, {}).status,
            RenderStatus::Completed);
  return image;
}

// Exact comparison, with no tolerance: the tests rely on two renders of the same scene giving the
// same floats, whether or not the acceleration structure was reused. The sizes are compared first
// because the loop indexes b by a's pixel count.
bool samePictures(const Image& a, const Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (std::size_t i = 0; i < a.pixels().size(); ++i) {
    const Rgba p = a.pixels()[i], q = b.pixels()[i];
    if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
  }
  return true;
}

// The mean difference of two pictures of one size, over every channel.
double meanDifference(const Image& a, const Image& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels().size(); ++i) {
    const Rgba p = a.pixels()[i], q = b.pixels()[i];
    sum +=
        std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) + std::fabs(p.a - q.a);
  }
  return sum / (4.0 * double(a.pixels().size()));
}

// An instance meets the rays in the mesh's own space: a hit can differ from the world-space
// mesh's in the last bits (these scenes differ by about 1e-9), not in where it lands or how it
// is lit.
constexpr double kInstanceTolerance = 1e-6;
// A mesh whose placement is worked into its points is hit and filtered in other rounding (up to
// 6e-5 here); a normal or a texture filtered without the placement is off by 4e-4 and more.
constexpr double kPlacedTolerance = 2e-4;

// A floor, a sphere, a box and a two-triangle mesh, seen from behind and above.
RenderScene shapes() {
  // One shape of each kind, so that each case of the table below finds an element 0 to change in
  // spheres, planes, boxes and meshes.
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
  // A square split along its diagonal 0-2; dropping the last triangle leaves the half with corner
  // 1.
  mesh.triangles = std::make_shared<const Triangles>(Triangles{{0, 1, 2}, {0, 2, 3}});
  s.meshes.push_back(mesh);
  return s;
}

TEST(SceneReuse, OnlyAChangedShapeBuildsAgainAndNoChangeIsMissed) {
  // `meshBuilt`: whether an instanced renderer builds the mesh's own structure again.
  struct Case {
    const char* change;
    std::function<void(RenderScene&)> apply;
    bool builds, meshBuilt;
  } cases[] = {
      {"camera moved",
       [](RenderScene& s) {
         s.camera = cameraLookingAt({2, 3, -5}, {0, 0, 10});
       },
       false, false},
      {"light moved",
       [](RenderScene& s) {
         s.lights[0].position = {4, 4, 0};
       },
       false, false},
      {"ambient changed",
       [](RenderScene& s) {
         s.ambient = {0.3f, 0.1f, 0.1f};
       },
       false, false},
      {"sphere moved", [](RenderScene& s) { s.spheres[0].center.x += 0.5f; }, true, false},
      {"sphere recoloured",
       [](RenderScene& s) {
         s.spheres[0].material.diffuse = {1, 0, 0};
       },
       true, false},
      {"box turned",
       [](RenderScene& s) {
         s.boxes[0].transform.x = {0.7f, 0, 0.7f};
       },
       true, false},
      {"floor moved", [](RenderScene& s) { s.planes[0].transform.origin.y = -0.5f; }, true, false},
      {"mesh moved", [](RenderScene& s) { s.meshes[0].transform.origin.x -= 0.7f; }, true, false},
      {"mesh turned and stretched",
       [](RenderScene& s) {
         s.meshes[0].transform.x = {1.2f, 0, 0.6f};
         s.meshes[0].transform.y = {0, 0.5f, 0};
       },
       true, false},
      {"mesh recoloured",
       [](RenderScene& s) {
         s.meshes[0].material.diffuse = {0, 0, 1};
       },
       true, false},
      {"one mesh point moved",
       [](RenderScene& s) {
         Vertices moved = *s.meshes[0].vertices;
         moved[2].y = 2;
         s.meshes[0].vertices = std::make_shared<const Vertices>(moved);
       },
       true, true},
      {"mesh triangle dropped",
       [](RenderScene& s) {
         Triangles fewer = *s.meshes[0].triangles;
         fewer.pop_back();
         s.meshes[0].triangles = std::make_shared<const Triangles>(fewer);
       },
       true, true},
      {"sphere added",
       [](RenderScene& s) {
         s.spheres.push_back(s.spheres[0]);
         s.spheres.back().center = {0, 0, 6};
       },
       true, false},
  };
  // The preview's placement leaves a mesh this small in world space.
  const std::pair<MeshPlacement, const char*> placements[] = {
      {kMeshesInWorld, "in world space"},
      {kEveryMeshInstanced, "instanced"},
      {kLargeMeshesInstanced, "as the preview places them"}};
  for (const auto& [meshes, placed] : placements)
    for (const auto& c : cases) {
      const bool instanced = meshes == kEveryMeshInstanced;
      const std::string what = std::string(c.change) + ", meshes " + placed;
      RayRenderer renderer(meshes);
      RenderScene scene = shapes();
      Image image;
      ASSERT_EQ(renderer.render(scene, {kWidth, kHeight, 4}, image, {}).status,
                RenderStatus::Completed);
      const Image before = image;
      c.apply(scene);
      ASSERT_EQ(renderer.render(scene, {kWidth, kHeight, 4}, image, {}).status,
                RenderStatus::Completed);
      EXPECT_FALSE(samePictures(image, before)) << what << ": the change cannot be seen";
      EXPECT_TRUE(samePictures(image, freshPicture(scene, meshes))) << what;
      EXPECT_EQ(renderer.scenesBuilt(), c.builds ? 2 : 1) << what;
      EXPECT_EQ(renderer.meshesBuilt(), instanced ? (c.meshBuilt ? 2 : 1) : 0) << what;
      if (instanced)
        EXPECT_LT(meanDifference(image, freshPicture(scene)), kInstanceTolerance) << what;
      else
        EXPECT_TRUE(samePictures(image, freshPicture(scene))) << what;
    }
}

// Renders at once on one renderer, each with the mesh somewhere else: they share its structure
// and each picture shows the mesh where its own scene has it.
TEST(SceneReuse, RendersAtOnceThatMoveOneInstancedMeshEachShowItInTheirOwnPlace) {
  RayRenderer renderer(kEveryMeshInstanced);
  auto renders = [&](float side, std::vector<RenderScene>& scenes, std::vector<Image>& images) {
    for (int i = 0; i < 4; ++i) {
      scenes.push_back(shapes());
      scenes.back().meshes[0].transform.origin.x += side * float(i);
      images.emplace_back();
      renderer.render(scenes.back(), {kWidth, kHeight, 4}, images.back(), {});
    }
  };
  std::vector<RenderScene> leftScenes, rightScenes;
  std::vector<Image> left, right;
  std::thread other([&] { renders(-0.6f, leftScenes, left); });
  renders(0.6f, rightScenes, right);
  other.join();
  for (std::size_t i = 0; i < left.size(); ++i) {
    EXPECT_TRUE(samePictures(left[i], freshPicture(leftScenes[i], kEveryMeshInstanced)))
        << "left " << i;
    EXPECT_TRUE(samePictures(right[i], freshPicture(rightScenes[i], kEveryMeshInstanced)))
        << "right " << i;
  }
}

// A bent sheet of 2 x 2 cells with normals of its own that lean outwards, texture coordinates
// over a checker of 8-texel squares (seen from afar: its filtering depends on the sheet's size
// on screen), and its last row of cells in a material cut out entirely.
scene::MeshShape importedSheet() {
  scene::MeshShape shape;
  for (int y = 0; y <= 2; ++y)
    for (int x = 0; x <= 2; ++x) {
      shape.points.push_back({x - 1.0, y - 1.0, (x == 1) * 0.6});
      const float nx = 0.5f * float(x - 1), ny = 0.5f * float(y - 1);
      const float n = std::sqrt(nx * nx + ny * ny + 1);
      shape.surface.normals.push_back({nx / n, ny / n, -1 / n});
      shape.surface.texCoords.push_back({x * 0.5f, y * 0.5f});
    }
  for (std::uint32_t y = 0; y < 2; ++y)
    for (std::uint32_t x = 0; x < 2; ++x) {
      const std::uint32_t a = 3 * y + x;
      shape.triangles.push_back({a, a + 1, a + 4});
      shape.triangles.push_back({a, a + 4, a + 3});
      shape.surface.faceMaterials.push_back(y);
      shape.surface.faceMaterials.push_back(y);
    }
  constexpr int kTexels = 64;
  scene::Texture::Level checker{kTexels, kTexels,
                                std::vector<std::uint8_t>(4 * kTexels * kTexels, 255)};
  for (int t = 0; t < kTexels * kTexels; ++t)
    if ((t % kTexels / 8 + t / kTexels / 8) % 2) checker.rgba[std::size_t(4 * t)] = 0;
  scene::SurfaceMaterial painted;
  painted.baseTexture = std::make_shared<const scene::Texture>(std::move(checker), true);
  scene::SurfaceMaterial hole;
  hole.alphaMode = scene::AlphaMode::Mask;
  hole.opacity = 0;
  shape.surface.materials = {painted, hole};
  return shape;
}

TriangleMesh meshOf(std::shared_ptr<const scene::MeshShape> shape, const Transform& placement) {
  TriangleMesh m;
  m.transform = placement;
  m.vertices = std::shared_ptr<const Vertices>(shape, &shape->points);
  m.triangles = std::shared_ptr<const Triangles>(shape, &shape->triangles);
  m.surface = std::shared_ptr<const scene::Surface>(shape, &shape->surface);
  return m;
}

// The same mesh with its placement worked into its points and normals.
TriangleMesh placedInItsPoints(const TriangleMesh& mesh) {
  scene::MeshShape placed{*mesh.vertices, *mesh.triangles, *mesh.surface};
  for (scene::Vec3& p : placed.points) {
    const Vec3 q = mesh.transform.point(singlePrecision(p));
    p = {q.x, q.y, q.z};
  }
  for (scene::Normal& n : placed.surface.normals) {
    const Vec3 m = normalize(mesh.transform.normal({n[0], n[1], n[2]}));
    n = {m.x, m.y, m.z};
  }
  TriangleMesh out = meshOf(std::make_shared<const scene::MeshShape>(std::move(placed)), {});
  out.material = mesh.material;
  return out;
}

// Two objects share one imported mesh: one structure, placed twice, each in its own place and
// shaded as the mesh with that placement in its points is (normals and texture under the
// stretch of the placement, the cut-out), also after they moved.
TEST(SceneReuse, ObjectsSharingAnImportedMeshShareItsStructureAndShadeInTheirOwnPlaces) {
  const auto sheet = std::make_shared<const scene::MeshShape>(importedSheet());
  RenderScene scene = shapes();
  scene.meshes = {meshOf(sheet, {{2.4f, 0, 0.8f}, {0, 2, 0}, {-0.3f, 0, 1}, {2.5f, 0.5f, 14}}),
                  meshOf(sheet, Transform::translation({-1.5f, 0, 9}))};
  RayRenderer renderer(kEveryMeshInstanced);
  Image image;
  for (int move = 0; move < 2; ++move) {
    ASSERT_EQ(renderer.render(scene, {kWidth, kHeight, 4}, image, {}).status,
              RenderStatus::Completed);
    EXPECT_TRUE(samePictures(image, freshPicture(scene, kEveryMeshInstanced)));
    RenderScene baked = scene;
    for (TriangleMesh& m : baked.meshes) m = placedInItsPoints(m);
    for (const MeshPlacement meshes : {kMeshesInWorld, kEveryMeshInstanced})
      EXPECT_LT(meanDifference(freshPicture(scene, meshes), freshPicture(baked)), kPlacedTolerance)
          << "move " << move << (meshes == kEveryMeshInstanced ? ", instanced" : "");
    scene.meshes[0].transform.origin.y -= 0.8f;
    scene.meshes[1].transform.z = {0, 0.4f, 1.5f};
  }
  EXPECT_EQ(renderer.scenesBuilt(), 2);
  EXPECT_EQ(renderer.meshesBuilt(), 1);
  RenderScene withoutHole = scene;
  auto whole = std::make_shared<scene::Surface>(sheet->surface);
  whole->materials[1] = whole->materials[0];
  for (TriangleMesh& m : withoutHole.meshes) m.surface = whole;
  EXPECT_GT(meanDifference(freshPicture(withoutHole, kEveryMeshInstanced), image), 1e-3)
      << "the cut-out does not show";
}

// A camera at the origin looking along +Z, a lamp beside it and a square mesh ahead.
std::unique_ptr<scene::Document> squareAhead() {
  auto doc = scene::Document::makeNew();
  auto& camera =
      doc->addObject(std::make_unique<scene::Object>("Camera", scene::ObjectType::Camera));
  doc->addObject(std::make_unique<scene::Object>("Lamp", scene::ObjectType::Light));
  auto& square = doc->addObject(std::make_unique<scene::Object>("Square", scene::ObjectType::Mesh));
  // Corners in order around the square, then its two triangles as indices into them; the tests
  // below move corners 1 and 2.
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
  // The scene is taken from the document anew for each call, so whatever setShape put there last
  // is what the renderer gets.
  auto render = [&] {
    return renderer.render(renderSceneOf(*doc, kWidth, kHeight), {kWidth, kHeight, 4}, image, {});
  };
  // Same address, not just equal values: the scene must refer to the document's own buffer.
  EXPECT_EQ(renderSceneOf(*doc, kWidth, kHeight).meshes[0].vertices.get(), &mesh.points())
      << "the render copied the points";
  ASSERT_EQ(render().status, RenderStatus::Completed);
  const Image first = image;

  // The shape is replaced by one with equal contents. The count staying at 1 shows that a replaced
  // shape is no reason to build unless its contents differ.
  mesh.setShape(*mesh.shape());
  ASSERT_EQ(render().status, RenderStatus::Completed);
  EXPECT_TRUE(samePictures(image, first));
  EXPECT_EQ(renderer.scenesBuilt(), 1) << "the same points in a new shape built again";

  scene::MeshShape moved = *mesh.shape();
  // Corner 2 goes from y = 100 to y = 180, which makes the square lopsided.
  moved.points[2].y = 180;
  mesh.setShape(moved);
  ASSERT_EQ(render().status, RenderStatus::Completed);
  EXPECT_FALSE(samePictures(image, first)) << "the moved point cannot be seen";
  EXPECT_TRUE(samePictures(image, freshPicture(renderSceneOf(*doc, kWidth, kHeight))));
  EXPECT_EQ(renderer.scenesBuilt(), 2);

  // An infinite coordinate must fail the render with a message, though this renderer has drawn the
  // mesh twice in good shape and could still hold its structure.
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
