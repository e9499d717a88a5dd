/*
 * Checks evaluate, which brings a document to its current time by sampling the tracks and applying
 * the drivers, and returns a list of problems as text. The first tests build small documents in
 * code. The Rig tests load the real rig file, set user data on its control, evaluate, and read the
 * results from the cameras and the frame. Parallax is then checked by projecting points through
 * the evaluated cameras, and the last test checks that projection against the ray calculation.
 */
#include "scene/evaluate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fixtures.h"
#include "scene/camera.h"
#include "scene/scene_file.h"

namespace hexaform::scene {
namespace {

TEST(Evaluate, SamplesKeysAtTheDocumentTime) {
  Track track;
  track.channel = "position.x";
  // Times are fractions, so cases may use other denominators: 1/10 is 2.5/25, a quarter of the way
  // to the key at 10/25, and gives 25. The Step key holds its 100 until 20/25, where the value
  // jumps to 300.
  track.keys = {{Time(0, 25), 0}, {Time(10, 25), 100, Interpolation::Step}, {Time(20, 25), 300}};
  struct Case {
    Time at;
    double expected;
  } cases[] = {
      {Time(-1, 1), 0},     // before the first key
      {Time(0, 1), 0},      // on a key
      {Time(1, 10), 25},    // a quarter of the way, in another denominator
      {Time(2, 5), 100},    // on a key given as 10/25
      {Time(15, 25), 100},  // a step key holds
      {Time(20, 25), 300},  // the last key
      {Time(9, 1), 300},    // after the last key
  };
  for (const Case& c : cases) {
    // Each case gets a fresh document, so no position left by an earlier evaluation can pass for a
    // result.
    auto doc = std::make_unique<Document>();
    Object& o = doc->addObject(std::make_unique<Object>("Mover", ObjectType::Cube));
    o.tracks.push_back(track);
    doc->time = c.at;
    EXPECT_TRUE(evaluate(*doc).empty());
    EXPECT_DOUBLE_EQ(o.transform.position.x, c.expected) << c.at.num << "/" << c.at.den;
  }
}

TEST(Evaluate, InterpolatesBetweenKeysCloserThanADouble) {
  // The three times differ by 1/2^62, while doubles just below 1 are 2^-53 apart, so as doubles
  // all of them would be 1 and the span between the keys 0. Cross-multiplying such fractions
  // overflows 64 bits too. Exactly computed, the time is midway between the keys and gives 5.
  constexpr int64_t big = int64_t{1} << 62;
  Track track{"scale.x", {{Time(big - 2, big), 0}, {Time(big, big), 10}}};
  auto v = sample(track, Time(big - 1, big));
  ASSERT_TRUE(v);
  EXPECT_DOUBLE_EQ(*v, 5);
}

TEST(Evaluate, AnimatesParametersAndUserData) {
  Document doc;
  Object& cam = doc.addObject(std::make_unique<Object>("Cam", ObjectType::Camera));
  cam.userData.push_back({1, "Switch", int32_t{0}});
  cam.tracks.push_back({"camera.focal", {{Time(0), 20}, {Time(2), 60}}});
  cam.tracks.push_back({"userData.Switch", {{Time(0), 0}, {Time(1), 1}}});
  // At 3/2 the focal track is three quarters of the way from 20 to 60, which gives 50. The switch
  // track is past its last key and holds 1.
  doc.time = Time(3, 2);
  EXPECT_TRUE(evaluate(doc).empty());
  EXPECT_DOUBLE_EQ(cam.camera.focal, 50);
  // Tracks carry real numbers, but the entry was an integer and has to stay one after it is
  // animated.
  EXPECT_EQ(cam.userData[0].value, Value(int32_t{1}));
}

TEST(Evaluate, ReportsDriversItCannotApplyAndAppliesTheRest) {
  Document doc;
  Object& a = doc.addObject(std::make_unique<Object>("A", ObjectType::Sphere));
  a.userData.push_back({1, "Size", 4.0});
  Driver missing{DriverKind::Linear, {{"A", "userData.Size"}}, {{"Nobody", "primitive.radius"}}};
  // The target's two numbers are a factor and an offset: Size is 4, so the radius becomes 4 * 2 +
  // 1 = 9.
  Driver fine{DriverKind::Linear, {{"A", "userData.Size"}}, {{"A", "primitive.radius", 2, 1}}};
  // The exponent -1 on a position of 0 gives a division by zero. The result is reported and not
  // written, so the scale keeps its 1.
  Driver divideByZero{DriverKind::Product, {{"A", "position.x", -1}}, {{"A", "scale.x"}}};
  // The usable driver stands between the two failing ones, so a failure must not end the run, and
  // the problems come in driver order.
  doc.drivers = {missing, fine, divideByZero};
  auto problems = evaluate(doc);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "driver target Nobody: not found");
  EXPECT_EQ(problems[1], "driver target A.scale.x: the result is not a finite number");
  EXPECT_DOUBLE_EQ(a.primitive.radius, 9);
  EXPECT_DOUBLE_EQ(a.transform.scale.x, 1);
}

class Rig : public ::testing::Test {
 protected:
  void SetUp() override {
    auto rig = loadScene(testing::sourceFile("res/oculane.hxf"));
    ASSERT_TRUE(rig.document) << rig.error;
    // Moving the pointer hands over the document without moving its objects. The plain pointers
    // fetched below belong to doc and are valid as long as it is.
    doc = std::move(rig.document);
    control = doc->findObject("World Oculane Control");
    frame = doc->findObject("Oculane Frame");
    ASSERT_TRUE(control && frame);
    for (int n = 1; n <= 8; ++n) {
      cameras[n - 1] = doc->findObject("Oculane Camera " + std::to_string(n));
      ASSERT_NE(cameras[n - 1], nullptr);
    }
  }
  // The entry must exist already, since the result of the lookup is used without a check.
  void setUserData(const char* name, Value v) { control->findUserData(name)->value = std::move(v); }

  std::unique_ptr<Document> doc;
  Object* control = nullptr;
  Object* frame = nullptr;
  Object* cameras[8] = {};
};

TEST_F(Rig, SwitchHidesTheFrameInTheEditor) {
  // Only exactly 1 hides the frame; 7 shows it just as 0 does. Going from 1 to 0 and back checks
  // that evaluation sets the mode both ways.
  for (int32_t on : {1, 0, 1, 7}) {
    setUserData("Switch", on);
    EXPECT_TRUE(evaluate(*doc).empty());
    EXPECT_EQ(frame->editorMode, on == 1 ? MODE_OFF : MODE_ON) << on;
  }
}

TEST_F(Rig, SpacingAndDistanceGiveZeroParallaxAtTheFrame) {
  const double spacing = 10, distance = 800;
  setUserData("Camera Spacing", spacing);
  setUserData("Zero Parallax Distance", distance);
  // A rig moved and turned in the world behaves the same.
  control->transform.position = {100, 50, -20};
  control->transform.rotation = {0.3, 0, 0};
  ASSERT_TRUE(evaluate(*doc).empty());

  for (int n = 1; n <= 8; ++n) {
    const Object& cam = *cameras[n - 1];
    // The cameras lie symmetrically around the rig's centre: with a spacing of 10 they run from
    // -35 for the first to 35 for the eighth.
    double x = (n - 4.5) * spacing;
    EXPECT_DOUBLE_EQ(cam.transform.position.x, x) << n;
    // Seen from a camera at x, the frame's centre lies -x to the side, which is -x * focal /
    // (distance * sensorWidth) in image widths. Shifting the film by just that much puts the
    // centre at the same place in every image.
    EXPECT_DOUBLE_EQ(cam.camera.filmOffsetX,
                     -x * cam.camera.focal / (distance * cam.camera.sensorWidth))
        << n;
  }
  EXPECT_DOUBLE_EQ(frame->transform.position.z, distance);

  Matrix rig = worldMatrix(*control);
  auto imageX = [&](int n, Vec3 local) {
    // The point is given in the rig's own space and taken to the world first, because the control
    // has been moved and turned. Without a projection the result is NAN, which fails the
    // comparisons as well.
    auto p = project(cameras[n - 1]->camera, worldMatrix(*cameras[n - 1]), apply(rig, local));
    EXPECT_TRUE(p.has_value());
    return p ? p->u : NAN;
  };
  for (Vec3 onFrame : {Vec3{0, 0, distance}, Vec3{-120, 40, distance}, Vec3{230, -90, distance}})
    for (int n = 2; n <= 8; ++n) EXPECT_NEAR(imageX(n, onFrame), imageX(1, onFrame), 1e-12) << n;

  // Nearer points shift the other way from farther ones between neighbouring views.
  double nearShift = imageX(8, {0, 0, distance / 2}) - imageX(1, {0, 0, distance / 2});
  double farShift = imageX(8, {0, 0, distance * 2}) - imageX(1, {0, 0, distance * 2});
  EXPECT_LT(nearShift, -1e-3);
  EXPECT_GT(farShift, 1e-3);

  // The frame spans the whole image width at its distance.
  const CameraParams& c = cameras[0]->camera;
  EXPECT_NEAR(frame->primitive.size.x, distance * c.sensorWidth / c.focal, 1e-9);
}

TEST(Camera, RaysAndProjectionAgree) {
  CameraParams c{35, 36, 0.1, -0.05};
  Transform t{{5, -3, 2}, {0.4, -0.2, 0.1}, {1, 1, 1}};
  Matrix m = toMatrix(t);
  for (ImagePoint p : {ImagePoint{0, 0}, ImagePoint{-0.5, 0.28}, ImagePoint{0.31, -0.2}}) {
    Vec3 dir = rayDirection(c, m, p);
    // The distance along the ray must not matter: the point 250 units out has to project back to
    // where the ray started in the image.
    auto back = project(c, m, t.position + 250.0 * dir);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->u, p.u, 1e-12);
    EXPECT_NEAR(back->v, p.v, 1e-12);
  }
  // The same ray followed backwards ends behind the camera, where there is no image point.
  EXPECT_FALSE(project(c, m, t.position - 10.0 * rayDirection(c, m, {0, 0})));
  // Both coordinates are measured from the image centre in image widths, v upwards. The corner of
  // a 320 by 180 image is therefore at -160/320 and 90/320, not at 0.5 vertically.
  ImagePoint corner = pixelToImage(0, 0, 320, 180);
  EXPECT_DOUBLE_EQ(corner.u, -0.5);
  EXPECT_DOUBLE_EQ(corner.v, 90.0 / 320);
}

}  // namespace
}  // namespace hexaform::scene
