// Where things land in the picture, how they are lit and how edges are smoothed.
#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>

#include "fixtures.h"
#include "render/camera_rays.h"
#include "render/ray_renderer.h"

namespace hexaform::render {
namespace {

using testing::coverageCentroid;
using testing::sphereAhead;

Image rendered(const RenderScene& scene, int width, int height, int samples) {
  RayRenderer renderer;
  Image image;
  const RenderOutcome r = renderer.render(scene, {width, height, samples}, image, {});
  EXPECT_EQ(r.status, RenderStatus::Completed) << r.message;
  return image;
}

struct Placement {
  const char* name;
  Vec3 center;
  float radius, offsetX, offsetY;
  double expectX, expectY;  // in an 80 x 60 picture, centre (40, 30)
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class SpherePlacement : public ::testing::TestWithParam<Placement> {};

// A point (x, y, z) in front of the camera lands (x / z) * focal / sensor of the width right of
// the centre, and film offsets move it by their share of the width and height.
TEST_P(SpherePlacement, LandsWhereTheLensPutsIt) {
  const Placement& p = GetParam();
  RenderScene scene = sphereAhead(p.center, p.radius);
  scene.camera.filmOffsetX = p.offsetX;
  scene.camera.filmOffsetY = p.offsetY;
  const auto c = coverageCentroid(rendered(scene, 80, 60, 16));
  ASSERT_GT(c.coverage, 1.0);
  EXPECT_NEAR(c.x, p.expectX, 0.15);
  EXPECT_NEAR(c.y, p.expectY, 0.15);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, SpherePlacement,
    ::testing::Values(
        Placement{"OnTheAxis", {0, 0, 10}, 1, 0, 0, 40, 30},
        // A positive offset moves the window right and up, so the content moves left and down.
        Placement{"OffsetRight", {0, 0, 10}, 1, 0.1f, 0, 32, 30},
        Placement{"OffsetLeft", {0, 0, 10}, 1, -0.25f, 0, 60, 30},
        Placement{"OffsetUp", {0, 0, 10}, 1, 0, 0.1f, 40, 36},
        Placement{"OffsetBoth", {0, 0, 10}, 1, 0.05f, -0.2f, 36, 18},
        // Off the axis: right is right and up is up (x/z * focal/sensor of the width).
        Placement{"ToTheRight", {2, 0, 10}, 0.2f, 0, 0, 40 + 80 * 0.2 * 0.5, 30},
        Placement{"Above", {0, 1.5f, 10}, 0.2f, 0, 0, 40, 30 - 80 * 0.15 * 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

// Boxes, floors and meshes are placed by their transforms: each square below is 2 units wide and
// faces the camera, so it covers (2 / depth * 40) squared pixels around where its centre lands.
TEST(Shapes, BoxesPlanesAndMeshesLandWhereTheirTransformsPutThem) {
  struct Case {
    const char* name;
    std::function<void(RenderScene&)> add;
    double x, y, side;
  };
  const Case cases[] = {
      {"box",
       [](RenderScene& s) {
         Box b;
         b.transform = Transform::translation({0, 0, 10});
         b.size = {2, 2, 2};
         s.boxes.push_back(b);  // its front face is at depth 9
       },
       40, 30, 80.0 / 9},
      {"plane turned to face the camera",
       [](RenderScene& s) {
         Plane p;
         p.transform = {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {2, 0, 10}};
         p.width = p.depth = 2;
         s.planes.push_back(p);
       },
       48, 30, 8},
      {"mesh",
       [](RenderScene& s) {
         TriangleMesh m;
         m.transform = Transform::translation({0, -2, 10});
         m.vertices = std::make_shared<const Vertices>(
             Vertices{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
         m.triangles = std::make_shared<const Triangles>(Triangles{{0, 1, 2}, {0, 2, 3}});
         s.meshes.push_back(m);
       },
       40, 38, 8},
  };
  for (const auto& c : cases) {
    RenderScene scene = sphereAhead();
    scene.spheres.clear();
    c.add(scene);
    const auto centroid = coverageCentroid(rendered(scene, 80, 60, 16));
    EXPECT_NEAR(centroid.x, c.x, 0.1) << c.name;
    EXPECT_NEAR(centroid.y, c.y, 0.1) << c.name;
    EXPECT_NEAR(centroid.coverage, c.side * c.side, 0.03 * c.side * c.side) << c.name;
  }
}

// Round spheres and stretched ones take different roads through the ray tracer.
TEST(Shapes, AStretchedSphereIsAnEllipsoidAndARoundOneACircle) {
  const auto extent = [](const Image& im) {
    int columns = 0, rows = 0;
    for (int x = 0; x < im.width(); ++x) {
      bool covered = false;
      for (int y = 0; y < im.height(); ++y) covered |= im.at(x, y).a > 0.5f;
      columns += covered;
    }
    for (int y = 0; y < im.height(); ++y) {
      bool covered = false;
      for (int x = 0; x < im.width(); ++x) covered |= im.at(x, y).a > 0.5f;
      rows += covered;
    }
    return std::pair{columns, rows};
  };
  RenderScene scene = sphereAhead({0, 0, 20}, 1);
  const auto [roundWidth, roundHeight] = extent(rendered(scene, 160, 120, 4));
  EXPECT_NEAR(roundWidth, roundHeight, 1);

  scene.spheres[0].transform = Transform::scaling({3, 1, 1});
  const Image stretched = rendered(scene, 160, 120, 4);
  const auto [width, height] = extent(stretched);
  EXPECT_NEAR(width, 3 * roundWidth, 2);
  EXPECT_NEAR(height, roundHeight, 1);
  // Lit from the camera: every pixel's brightness is Lambert's law with the ellipsoid's true
  // normal, the gradient of (x/3)^2 + y^2 + (z-20)^2, where the pixel's ray meets it.
  const Image shaded = rendered(scene, 161, 121, 1);
  const CameraRays rays(scene.camera, 161, 121);
  for (int column : {80, 80 + width / 4, 80 - width / 3, 80 + width * 2 / 5}) {
    const Vec3 d = rays.through(float(column) + 0.5f, 60.5f).direction;
    const double a = d.x * d.x / 9.0 + d.y * d.y + d.z * d.z, b = -40.0 * d.z, c = 399.0;
    const double t = (-b - std::sqrt(b * b - 4 * a * c)) / (2 * a);
    const Vec3 p = d * float(t);
    const Vec3 normal = normalize(Vec3{p.x / 9, p.y, p.z - 20});
    const float expected = 0.8f * 0.05f + 0.8f * std::max(0.0f, dot(normal, normalize(-p)));
    EXPECT_NEAR(shaded.at(column, 60).r, expected, 2e-3f) << "column " << column;
  }
}

TEST(Shading, ASphereShadowsTheFloorAwayFromTheLight) {
  RenderScene scene;
  scene.camera = cameraLookingAt({0, 20, 0}, {0, 0, 0}, {0, 0, 1});
  scene.camera.focalLength = 72;
  scene.camera.sensorWidth = 36;
  scene.ambient = {0.1f, 0.1f, 0.1f};
  scene.lights.push_back({{5, 10, 0}, {1, 1, 1}, 1.0f, true});
  Sphere ball;
  scene.spheres.push_back(ball);
  Plane floor;
  floor.transform = Transform::translation({0, -1, 0});
  floor.material.diffuse = {1, 1, 1};
  scene.planes.push_back(floor);

  // The floor 1.4 units either side of the ball: towards the light lit, away from it in shadow.
  // Seen from above with up along +Z, world +X is picture right.
  const auto at = [](const Image& im, int x) { return im.at(x, 32).r; };
  const Image shadowed = rendered(scene, 64, 64, 1);
  const int lightSide = 40, darkSide = 23;
  EXPECT_NEAR(at(shadowed, darkSide), 0.1f, 1e-3f);
  EXPECT_GT(at(shadowed, lightSide), 0.5f);

  scene.lights[0].castsShadows = false;
  const Image unshadowed = rendered(scene, 64, 64, 1);
  EXPECT_GT(at(unshadowed, darkSide), 0.5f);
}

// A floor far larger than the view is two triangles whose shared edge runs under the camera:
// rays along that edge must hit one of them, or the floor shows a line of background dots.
TEST(Shapes, AVastFloorHasNoSeamAlongItsDiagonal) {
  RenderScene scene;
  scene.camera = cameraLookingAt({0, 2, -10}, {0, 0, 10});
  scene.lights.push_back({{5, 30, -5}, {1, 1, 1}, 1.0f, false});
  Plane floor;
  floor.width = floor.depth = 200000;
  scene.planes.push_back(floor);
  const int width = 960, height = 540;
  const Image image = rendered(scene, width, height, 1);

  // Below the horizon every pixel is floor, no darker than its row neighbours beyond the light's
  // gentle fall-off.
  int holes = 0;
  for (int y = height / 2 + 8; y < height; ++y)
    for (int x = 1; x + 1 < width; ++x) {
      const float neighbours = std::min(image.at(x - 1, y).r, image.at(x + 1, y).r);
      holes += image.at(x, y).a < 1 || image.at(x, y).r < neighbours - 0.02f;
    }
  EXPECT_EQ(holes, 0);
}

// Round spheres are found by the renderer's own test of each ray against each sphere: it must
// keep to the ray's reach, and a ray that starts inside meets the sphere on its way out.
TEST(Shading, ASphereBeyondTheLightCastsNoShadow) {
  RenderScene scene;
  scene.camera = cameraLookingAt({10, 10, 0}, {0, -1, 0});
  scene.ambient = {0.1f, 0.1f, 0.1f};
  scene.lights.push_back({{0, 3, 0}, {1, 1, 1}, 1.0f, true});
  Plane floor;
  floor.transform = Transform::translation({0, -1, 0});
  floor.material.diffuse = {1, 1, 1};
  scene.planes.push_back(floor);
  Sphere above;  // straight above the light, out of the camera's sight
  above.center = {0, 6, 0};
  scene.spheres.push_back(above);
  // The floor under the light faces it fully: lit, not shadowed by what lies past the light.
  EXPECT_NEAR(rendered(scene, 33, 33, 1).at(16, 16).r, 0.1f + 1.0f, 1e-3f);

  scene.spheres[0].center = {0, 1, 0};  // between the light and the floor
  EXPECT_NEAR(rendered(scene, 33, 33, 1).at(16, 16).r, 0.1f, 1e-3f);
}

TEST(Shading, ACameraInsideASphereSeesItsInnerWall) {
  // Lit from the centre, every point of the wall faces the light fully.
  const Image inside = rendered(sphereAhead({0, 0, 0}, 5), 31, 21, 1);
  for (const Rgba& p : inside.pixels()) {
    ASSERT_EQ(p.a, 1.0f);
    ASSERT_NEAR(p.r, 0.8f * 0.05f + 0.8f, 1e-3f);
  }
}

TEST(Shading, DiffuseFollowsTheAngleToTheLight) {
  // Lit from the camera, the sphere's nearest point faces the light fully; its rim hardly.
  RenderScene scene = sphereAhead();
  scene.ambient = {0, 0, 0};
  scene.spheres[0].material.diffuse = {0.5f, 0.5f, 0.5f};
  const Image image = rendered(scene, 81, 61, 1);
  EXPECT_NEAR(image.at(40, 30).r, 0.5f, 1e-3f);
  EXPECT_LT(image.at(40 + 3, 30).r, image.at(40 + 1, 30).r);
}

TEST(AntiAliasing, EdgesGetPartialCoverageThatAddsUpToTheArea) {
  const RenderScene scene = sphereAhead();
  const auto partialPixels = [](const Image& im) {
    int n = 0;
    for (const Rgba& p : im.pixels()) n += p.a > 0 && p.a < 1;
    return n;
  };
  EXPECT_EQ(partialPixels(rendered(scene, 80, 60, 1)), 0);

  const Image smooth = rendered(scene, 80, 60, 64);
  EXPECT_GT(partialPixels(smooth), 20);
  // The sphere's outline: a circle of radius 40 * tan(asin(1/10)) / tan(45 degrees) pixels.
  const double radius = 40.0 * std::tan(std::asin(0.1));
  EXPECT_NEAR(coverageCentroid(smooth).coverage, M_PI * radius * radius,
              0.02 * M_PI * radius * radius);
}

// Threads change the tiles, so the rows a band holds and where a packet of rays ends; sizes and
// sample counts that are no multiple of a packet leave lanes spare at the ends.
TEST(Parallel, ThePictureDoesNotDependOnTheThreadCount) {
  RenderScene scene = sphereAhead();
  Box box;
  box.transform = Transform::translation({-2, -1, 12});
  scene.boxes.push_back(box);
  scene.lights.push_back({{5, 5, 0}, {1, 0.5f, 0.2f}, 0.7f, true});
  const struct { int width, height, samples; } sizes[] = {{96, 64, 4}, {37, 23, 3}, {45, 71, 1}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(::testing::Message()
                 << size.width << " x " << size.height << ", " << size.samples);
    Image single;
    {
      tbb::global_control one(tbb::global_control::max_allowed_parallelism, 1);
      single = rendered(scene, size.width, size.height, size.samples);
    }
    const Image many = rendered(scene, size.width, size.height, size.samples);
    ASSERT_EQ(single.pixels().size(), many.pixels().size());
    for (std::size_t i = 0; i < many.pixels().size(); ++i) {
      ASSERT_EQ(single.pixels()[i].r, many.pixels()[i].r) << "pixel " << i;
      ASSERT_EQ(single.pixels()[i].a, many.pixels()[i].a) << "pixel " << i;
    }
  }
}

// Camera rays go out in blocks of pixels; a picture whose sides are no multiple of a block, nor
// of a tile or a band, still has every pixel drawn: a wall filling the view covers each fully.
TEST(Parallel, EveryPixelIsDrawnWhateverThePictureSize) {
  RenderScene scene = sphereAhead();
  Box wall;
  wall.transform = Transform::translation({0, 0, 30});
  wall.size = {1000, 1000, 1};
  scene.boxes.push_back(wall);
  const struct { int width, height, samples; } sizes[] = {{37, 23, 3}, {45, 71, 1}, {9, 5, 5}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(::testing::Message()
                 << size.width << " x " << size.height << ", " << size.samples);
    const Image image = rendered(scene, size.width, size.height, size.samples);
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x) ASSERT_EQ(image.at(x, y).a, 1.0f) << x << ", " << y;
  }
}

TEST(Parallel, TwoRendersAtOnceOnOneRendererGiveTheirOwnPictures) {
  const RenderScene near = sphereAhead({0, 0, 5});
  const RenderScene far = sphereAhead({0, 0, 40});
  const Image nearAlone = rendered(near, 96, 64, 4), farAlone = rendered(far, 96, 64, 4);
  RayRenderer shared;
  Image nearImage, farImage;
  std::thread other([&] { shared.render(near, {96, 64, 4}, nearImage, {}); });
  shared.render(far, {96, 64, 4}, farImage, {});
  other.join();
  ASSERT_EQ(nearImage.pixels().size(), nearAlone.pixels().size());
  ASSERT_EQ(farImage.pixels().size(), farAlone.pixels().size());
  for (std::size_t i = 0; i < nearAlone.pixels().size(); ++i) {
    ASSERT_EQ(nearImage.pixels()[i].a, nearAlone.pixels()[i].a) << "pixel " << i;
    ASSERT_EQ(farImage.pixels()[i].a, farAlone.pixels()[i].a) << "pixel " << i;
  }
}

TEST(Output, SrgbEncodingOfLinearValues) {
  struct Case {
    float linear, srgb;
  } cases[] = {{0, 0},           {1, 1},  {0.5f, 0.7354f}, {0.0031308f, 0.04045f},
               {0.18f, 0.4614f}, {-1, 0}, {4, 1}};
  for (const auto& c : cases) EXPECT_NEAR(linearToSrgb(c.linear), c.srgb, 1e-4f) << c.linear;

  Image image(1, 1);
  image.at(0, 0) = {0.5f, 0, 1, 0.5f};
  const auto bytes = image.toSrgb8();
  EXPECT_EQ((std::vector<std::uint8_t>{188, 0, 255, 128}), bytes);
}

}  // namespace
}  // namespace hexaform::render
