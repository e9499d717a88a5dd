// A scene document seen through its render view, as the renderer draws it.
#include "render/scene_adapter.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "render/ray_renderer.h"
#include "scene/evaluate.h"
#include "scene/scene_file.h"

namespace hexaform::render {
namespace {

using testing::coverageCentroid;

// A camera (child of a moved group, so that its world placement matters) and a sphere on its
// axis, 500 units ahead.
std::unique_ptr<scene::Document> sphereOnTheAxis(scene::CameraParams lens) {
  auto doc = scene::Document::makeNew();
  auto& group = doc->addObject(std::make_unique<scene::Object>("Rig", scene::ObjectType::Null));
  // The camera gets no transform of its own here, so its world position comes from this group.
  // Ball and lamp have no parent and are placed in world coordinates: the ball shares x and y with
  // the group and lies 470 - (-30) = 500 units ahead. An adapter that ignored parents would see
  // the ball 100 and 20 units off the axis.
  group.transform.position = {100, 20, -30};
  auto& camera =
      doc->addObject(std::make_unique<scene::Object>("Camera", scene::ObjectType::Camera), &group);
  camera.camera = lens;
  auto& ball = doc->addObject(std::make_unique<scene::Object>("Ball", scene::ObjectType::Sphere));
  ball.transform.position = {100, 20, 470};
  ball.primitive.radius = 20;
  auto& light = doc->addObject(std::make_unique<scene::Object>("Lamp", scene::ObjectType::Light));
  light.transform.position = {100, 20, -30};
  // The view holds a plain pointer into the document. Returning the unique_ptr moves ownership but
  // not the objects, so the pointer stays good for as long as the document lives.
  doc->renderView()->camera = &camera;
  return doc;
}

// A failed render is reported with EXPECT, since gtest's ASSERT macros cannot be used in a
// function that returns a value; the image is then returned as it is.
Image rendered(const RenderScene& scene, int width, int height) {
  RayRenderer renderer;
  Image image;
  EXPECT_EQ(renderer.render(scene, {width, height, 4}, image, {}).status, RenderStatus::Completed);
  return image;
}

TEST(SceneAdapterTest, TheRenderViewsCameraSeesAnObjectOnItsAxisAtTheCentre) {
  auto doc = sphereOnTheAxis({36, 36, 0, 0});
  RenderScene scene = renderSceneOf(*doc, 160, 90);
  ASSERT_EQ(sceneProblem(scene), "");
  auto c = coverageCentroid(rendered(scene, 160, 90));
  // Half of 160 and half of 90: with both film offsets zero, the axis meets the middle of the
  // picture.
  EXPECT_NEAR(c.x, 80, 0.2);
  EXPECT_NEAR(c.y, 45, 0.2);
}

TEST(SceneAdapterTest, FilmOffsetsInImageWidthsMoveTheContentByThatShareOfTheWidth) {
  // Both offsets are in image widths: 0.1 moves the picture 16 pixels left and 16 pixels down.
  auto doc = sphereOnTheAxis({36, 36, 0.1, 0.1});
  auto c = coverageCentroid(rendered(renderSceneOf(*doc, 160, 90), 160, 90));
  EXPECT_NEAR(c.x, 80 - 16, 0.3);
  // Image y grows downwards, so moving down adds. The vertical shift is 0.1 * 160 = 16 pixels as
  // well; taken as a share of the height it would be 9, which the tolerance of 0.3 rules out.
  EXPECT_NEAR(c.y, 45 + 16, 0.3);
}

TEST(SceneAdapterTest, ObjectsHiddenInRendersAreLeftOutWithTheirChildren) {
  auto doc = sphereOnTheAxis({36, 36, 0, 0});
  auto* ball = doc->findObject("Ball");
  auto& moon =
      doc->addObject(std::make_unique<scene::Object>("Moon", scene::ObjectType::Sphere), ball);
  moon.primitive.radius = 5;
  // Ball and Moon. Below, only the ball's mode is changed, so the moon can drop out only through
  // its parent.
  EXPECT_EQ(renderSceneOf(*doc, 160, 90).spheres.size(), 2u);
  ball->renderMode = MODE_OFF;
  EXPECT_TRUE(renderSceneOf(*doc, 160, 90).spheres.empty());
}

TEST(SceneAdapterTest, RenderSettingsBecomeTheSequenceTheyDescribe) {
  scene::Settings settings = scene::RenderData::defaults().settings;
  settings.set(RS_WIDTH, int32_t{640});
  settings.set(RS_FRAMEMODE, int32_t{FRAME_MODE_MANUAL});
  settings.set(RS_FRAMEFROM, scene::Time{0, 25});
  settings.set(RS_FRAMETO, scene::Time{10, 25});
  settings.set(RS_FPS, 25.0);
  settings.set(RS_FRAMESTEP, int32_t{2});
  settings.set(RS_PATH, scene::FilePath{"out/shot.png"});
  settings.set(RS_SAMPLES, int32_t{9});
  SequenceSettings s = sequenceSettingsOf(settings);
  EXPECT_EQ(s.image.samplesPerPixel, 9);
  EXPECT_EQ(s.image.width, 640);
  // The height was not set above and comes from the default settings.
  EXPECT_EQ(s.image.height, 240);
  EXPECT_EQ(s.range.frameMode, int(FRAME_MODE_MANUAL));
  // Cross-multiplied, so that 10/25 and 2/5 both pass as the same time.
  EXPECT_EQ(s.range.to.num * 25, 10 * s.range.to.den);
  EXPECT_EQ(s.range.frameStep, 2);
  EXPECT_EQ(s.outputPath, "out/shot.png");
  auto plan = planSequence(s, {});
  ASSERT_EQ(plan.error, "");
  // Frames 0, 2, 4, 6, 8 and 10: the last frame counts when the step lands on it.
  EXPECT_EQ(plan.frames.size(), 6u);

  // Settings written before they had samples render with the default count; a count beyond the
  // ray tracer's is refused naming the setting.
  settings.erase(RS_SAMPLES);
  EXPECT_EQ(sequenceSettingsOf(settings).image.samplesPerPixel, scene::kDefaultSamples);
  settings.set(RS_SAMPLES, int32_t{kMaxSamplesPerPixel + 1});
  EXPECT_TRUE(planSequence(sequenceSettingsOf(settings), {})
                  .error.ends_with("(render settings RS_SAMPLES)"));
}

TEST(SceneAdapterTest, TheDemoSceneWithTheRigMergedIsRenderable) {
  auto demo = scene::loadScene(std::string(EXAMPLES_FOLDER) + "/demo.hxf");
  ASSERT_TRUE(demo.document) << demo.error;
  auto rig = scene::loadScene(std::string(RES_FOLDER) + "/oculane.hxf");
  ASSERT_TRUE(rig.document) << rig.error;
  // The order matters: the rig's camera can be found by name in the demo only after the merge, and
  // the merged document is evaluated before the render scene is taken from it.
  scene::merge(*demo.document, *rig.document);
  demo.document->renderView()->camera = demo.document->findObject("Oculane Camera 1");
  scene::evaluate(*demo.document);
  RenderScene scene = renderSceneOf(*demo.document, 320, 180);
  EXPECT_EQ(sceneProblem(scene), "");
  EXPECT_FALSE(scene.lights.empty());
  auto c = coverageCentroid(rendered(scene, 320, 180));
  // Five percent of the picture's 57600 pixels is 2880.
  EXPECT_GT(c.coverage, 0.05 * 320 * 180) << "the rig camera sees next to nothing of the demo";
}

}  // namespace
}  // namespace hexaform::render
