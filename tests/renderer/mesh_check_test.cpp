// A mesh's points and indices are checked once however many views render it, and a bad mesh is
// refused whenever it is drawn, also where it replaces a good one the renderer has seen.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "fixtures.h"
#include "render/null_renderer.h"
#include "render/ray_renderer.h"

namespace hexaform::render {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A sphere and two meshes of one triangle ahead of the camera.
RenderScene twoMeshes() {
  RenderScene s = testing::sphereAhead({0, 0, 10});
  for (double x : {-3.0, 3.0}) {
    TriangleMesh mesh;
    mesh.vertices = std::make_shared<const Vertices>(Vertices{{x, 0, 9}, {x + 1, 0, 9}, {x, 1, 9}});
    mesh.triangles = std::make_shared<const Triangles>(Triangles{{0, 1, 2}});
    s.meshes.push_back(mesh);
  }
  return s;
}

std::shared_ptr<const Vertices> withPoint(const TriangleMesh& mesh, std::size_t i,
                                          scene::Vec3 point) {
  Vertices changed = *mesh.vertices;
  changed[i] = point;
  return std::make_shared<const Vertices>(changed);
}

RenderOutcome rendered(Renderer& renderer, const RenderScene& scene) {
  Image image;
  return renderer.render(scene, {16, 9, 1}, image, {});
}

TEST(MeshCheck, ABadMeshIsRefusedWhereItReplacesOneRenderedBefore) {
  struct Case {
    const char* change;
    std::function<void(TriangleMesh&)> apply;
    const char* message;
  } cases[] = {
      {"a point not a number",
       [](TriangleMesh& m) {
         m.vertices = withPoint(m, 1, {kNaN, 0, 9});
       },
       "mesh 1 has a vertex that is not finite"},
      {"a point beyond what the ray tracer holds",
       [](TriangleMesh& m) {
         m.vertices = withPoint(m, 2, {0, 1e39, 9});
       },
       "mesh 1 has a vertex that is not finite"},
      {"an index past the points",
       [](TriangleMesh& m) {
         m.triangles = std::make_shared<const Triangles>(Triangles{{0, 1, 2}, {2, 1, 3}});
       },
       "mesh 1 refers to vertex 3 of 3"},
      {"a large mesh's first index past the points, though later ones are too",
       [](TriangleMesh& m) {
         Triangles many(300000, {0, 1, 2});
         many[120000] = {0, 7, 1};
         many[250000] = {5, 1, 2};
         many[250001] = {0, 4, 2};
         m.triangles = std::make_shared<const Triangles>(many);
       },
       "mesh 1 refers to vertex 7 of 3"},
      {"fewer points under the same triangles",
       [](TriangleMesh& m) {
         m.vertices = std::make_shared<const Vertices>(
             Vertices(m.vertices->begin(), m.vertices->begin() + 2));
       },
       "mesh 1 refers to vertex 2 of 2"},
  };
  for (const auto& c : cases) {
    NullRenderer null;
    RayRenderer ray;
    for (Renderer* renderer : {static_cast<Renderer*>(&null), static_cast<Renderer*>(&ray)}) {
      RenderScene scene = twoMeshes();
      const TriangleMesh good = scene.meshes[1];
      ASSERT_EQ(rendered(*renderer, scene).status, RenderStatus::Completed) << c.change;
      c.apply(scene.meshes[1]);
      for (int again = 0; again < 2; ++again) {
        const RenderOutcome o = rendered(*renderer, scene);
        EXPECT_EQ(o.status, RenderStatus::Failed) << c.change;
        EXPECT_EQ(o.message, c.message) << c.change;
      }
      scene.meshes[1] = good;
      EXPECT_EQ(rendered(*renderer, scene).status, RenderStatus::Completed) << c.change;
    }
  }
}

// A released buffer's place may be taken by a new one: the new one is another mesh.
TEST(MeshCheck, ANewBufferWhereAReleasedOneStoodIsCheckedAfresh) {
  RenderScene scene = twoMeshes();
  Vertices storage = *scene.meshes[0].vertices;
  auto firstOwner = std::make_shared<int>();
  scene.meshes[0].vertices = std::shared_ptr<const Vertices>(firstOwner, &storage);
  ASSERT_EQ(sceneProblem(scene), "");

  scene.meshes[0].vertices.reset();
  firstOwner.reset();
  storage[0].y = kNaN;
  scene.meshes[0].vertices = std::shared_ptr<const Vertices>(std::make_shared<int>(), &storage);
  EXPECT_EQ(sceneProblem(scene), "mesh 0 has a vertex that is not finite");

  // A buffer held without an owner cannot be told from another made where it stood: it is
  // checked every time.
  storage[0].y = 0;
  scene.meshes[0].vertices = std::shared_ptr<const Vertices>(std::shared_ptr<void>(), &storage);
  ASSERT_EQ(sceneProblem(scene), "");
  storage[0].y = kNaN;
  EXPECT_EQ(sceneProblem(scene), "mesh 0 has a vertex that is not finite");
}

}  // namespace
}  // namespace hexaform::render
