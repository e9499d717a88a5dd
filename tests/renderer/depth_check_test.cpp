// The depth check: parallax between neighbouring rig views of what the scene holds.
#include "render/depth_check.h"

#include <gtest/gtest.h>

#include "scene/evaluate.h"
#include "scene/object.h"
#include "scene/render_data.h"
#include "scene/scene_file.h"

namespace hexaform::render {
namespace {

// Puts small spheres at chosen depths into the camera rig scene, runs checkDepth and looks the
// spheres up by name in its report. Shift is measured in pixels between neighbouring views: about
// zero at the window plane, positive behind it and negative in front. One test works out the
// expected shift from the rig's own values, so it follows the scene file rather than a fixed
// number.
constexpr int kWidth = 320, kHeight = 180;

// The rig scene with render settings of one frame at kWidth x kHeight and the given spheres.
std::unique_ptr<scene::Document> rigWith(
    std::initializer_list<std::pair<const char*, scene::Vec3>> spheres) {
  scene::ReadResult read = scene::loadScene(std::string(RES_FOLDER) + "/oculane.hxf");
  EXPECT_TRUE(read.document) << read.error;
  auto doc = std::move(read.document);
  if (!doc->activeRenderData()) {
    doc->addRenderData(scene::RenderData::defaults());
    doc->setActiveRenderData(0);
  }
  doc->activeRenderData()->settings.set(RS_WIDTH, int32_t{kWidth});
  doc->activeRenderData()->settings.set(RS_HEIGHT, int32_t{kHeight});
  doc->activeRenderData()->settings.set(RS_FRAMEMODE, int32_t{FRAME_MODE_CURRENT});
  for (const auto& [name, at] : spheres) {
    auto sphere = std::make_unique<scene::Object>(name, scene::ObjectType::Sphere);
    sphere->primitive.radius = 0.5;
    sphere->transform.position = at;
    doc->addObject(std::move(sphere));
  }
  return doc;
}

// A missing entry fails the test and gives 0; an entry that is present but not numeric gives 0
// without a failure.
double userReal(const scene::Object& o, const char* name) {
  for (const auto& d : o.userData)
    if (d.name == name) return scene::numeric(d.value).value_or(0);
  ADD_FAILURE() << "no " << name;
  return 0;
}

// The pointer leads into the report, which must outlive it. Null means that the object was not
// counted.
const ObjectParallax* find(const DepthReport& report, const std::string& name) {
  for (const auto& o : report.objects)
    if (o.name == name) return &o;
  return nullptr;
}

TEST(DepthCheck, TheWindowPlaneStaysAndTwiceAsFarSinksByWhatTheProjectionGives) {
  auto doc = rigWith({{"At Window", {0, 0, 500}}, {"Twice As Far", {0, 0, 1000}}});
  const DepthReport report = checkDepth(*doc);
  ASSERT_EQ(report.error, "");
  EXPECT_EQ(report.views, 8);
  EXPECT_EQ(report.budget, rigDepthBudget(*doc));

  const ObjectParallax* window = find(report, "At Window");
  ASSERT_TRUE(window);
  EXPECT_LT(std::abs(window->nearest), 1.0);
  EXPECT_LT(std::abs(window->farthest), 1.0);

  // Two parallel pinholes a spacing s apart, both shifted so that depth Z0 projects alike: a
  // point at depth Z lands f/w * s * (1/Z0 - 1/Z) image widths apart.
  scene::evaluate(*doc);
  const scene::Object& control = *doc->findObject(kRigControlName);
  const scene::Object& camera = *doc->findObject("Oculane Camera 1");
  const double spacing = userReal(control, "Camera Spacing");
  const double window0 = userReal(control, "Zero Parallax Distance");
  // With the window at 500 the bracket is 1/500 - 1/1000 = 0.001, so the shift is 0.32 pixels
  // times focal / sensorWidth times spacing.
  const double expected = camera.camera.focal / camera.camera.sensorWidth * spacing *
                          (1 / window0 - 1 / 1000.0) * kWidth;
  const ObjectParallax* far = find(report, "Twice As Far");
  ASSERT_TRUE(far);
  // The sphere reaches only from 999.5 to 1000.5, which changes 1/Z by about 0.05 percent, so its
  // nearest and farthest shifts both match the one value for its centre.
  EXPECT_NEAR(far->farthest, expected, 0.02);
  EXPECT_NEAR(far->nearest, expected, 0.02);
  // Keeps the comparison meaningful: a spacing near zero would make the expected shift vanish and
  // let a report of no shift pass.
  EXPECT_GT(expected, 1.0);
  EXPECT_TRUE(report.fits());
}

TEST(DepthCheck, ObjectsBehindTheCamerasOrOutsideTheViewAreNotCounted) {
  auto doc =
      rigWith({{"Behind", {0, 0, -200}}, {"Far Aside", {5000, 0, 500}}, {"Ahead", {0, 0, 800}}});
  const DepthReport report = checkDepth(*doc);
  ASSERT_EQ(report.error, "");
  EXPECT_FALSE(find(report, "Behind"));
  EXPECT_FALSE(find(report, "Far Aside"));
  EXPECT_TRUE(find(report, "Ahead"));
}

TEST(DepthCheck, ANearObjectOutOfBudgetStandsOutAndFailsTheVerdict) {
  // With the window at 500, 1/500 - 1/60 is about -0.0147: nearly 15 times the shift of the sphere
  // at 1000, and of the opposite sign.
  auto doc = rigWith({{"Close", {0, 0, 60}}});
  // An explicit budget of 4 pixels replaces the one taken from the rig, so the verdict does not
  // hang on the scene's values.
  const DepthReport report = checkDepth(*doc, 4.0);
  ASSERT_EQ(report.error, "");
  const ObjectParallax* close = find(report, "Close");
  ASSERT_TRUE(close);
  EXPECT_LT(close->nearest, -4.0) << "in front of the window: it shifts the other way";
  EXPECT_FALSE(close->inBudget);
  EXPECT_FALSE(report.fits());
  EXPECT_NE(describe(report).find("1 out of budget"), std::string::npos);
}

// On a panel the parallax is what the viewer sees: the same scene at two view sizes gives the same
// figures in panel pixels (six times the 320-wide views' own on a 1920-wide panel), measured
// against the panel's budget, and the verdict names the unit.
TEST(DepthCheck, OnAPanelTheFiguresArePanelPixelsWhateverTheViewSize) {
  auto doc = rigWith({{"Twice As Far", {0, 0, 1000}}});
  const DepthReport views = checkDepth(*doc);
  ASSERT_EQ(views.error, "");
  const ShownOn panel{"Test Panel", 1920};
  const DepthReport small = checkDepth(*doc, 0, panel);
  doc->activeRenderData()->settings.set(RS_WIDTH, int32_t{3 * kWidth});
  doc->activeRenderData()->settings.set(RS_HEIGHT, int32_t{3 * kHeight});
  const DepthReport large = checkDepth(*doc, 0, panel);
  const DepthReport tight = checkDepth(*doc, 2.0, panel);
  for (const DepthReport* report : {&small, &large, &tight}) ASSERT_EQ(report->error, "");

  const double seen = find(views, "Twice As Far")->farthest;
  EXPECT_GT(seen, 1.0);
  EXPECT_NEAR(find(small, "Twice As Far")->farthest, 6 * seen, 0.05);
  EXPECT_NEAR(find(large, "Twice As Far")->farthest, 6 * seen, 0.05);
  // Without a budget of its own the panel takes the rig's, scaled to its pixels.
  EXPECT_DOUBLE_EQ(small.budget, 6 * rigDepthBudget(*doc));
  EXPECT_TRUE(small.fits());
  EXPECT_FALSE(tight.fits());

  EXPECT_NE(describe(views).find("(in pixels of the views)"), std::string::npos);
  EXPECT_NE(describe(small).find("(in pixels of the panel \"Test Panel\", 6.00 to a pixel"),
            std::string::npos)
      << describe(small);
  EXPECT_NE(describe(large).find("2.00 to a pixel of the views"), std::string::npos);
}

TEST(DepthCheck, AScenewithoutTheRigIsRefused) {
  auto doc = scene::Document::makeNew();
  EXPECT_NE(checkDepth(*doc).error.find(kRigControlName), std::string::npos);
}

}  // namespace
}  // namespace hexaform::render
