// Documents the scene tests share.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

#include "scene/document.h"

namespace hexaform::scene::testing {

// A folder of its own for each test, removed afterwards.
class TempFolder {
 public:
  // The name joins the process id and the running test's name, so test processes running side by
  // side get different folders. current_test_info() is null outside a running test, so create this
  // inside a test body. Two in the same test would share one path.
  TempFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("hxf-scene-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // Process ids come round again, so whatever an earlier run left under this name goes first.
    // remove_all does nothing when the path is missing.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// HEXAFORM_SOURCE_DIR must be a string set by the build. An absolute argument would replace it, as
// joining paths does.
inline std::filesystem::path sourceFile(const char* relative) {
  return std::filesystem::path(HEXAFORM_SOURCE_DIR) / relative;
}

// A document that uses every part of the model with values other than the defaults.
inline std::unique_ptr<Document> richDocument() {
  auto doc = std::make_unique<Document>();
  doc->time = Time(7, 25);
  doc->fps = 25;
  doc->minTime = Time(-5, 25);
  doc->maxTime = Time(250, 25);
  doc->loopMinTime = Time(10, 25);
  doc->loopMaxTime = Time(3, 1);
  doc->lod = 0.5;
  doc->renderLod = 1;
  doc->mode = 6;
  doc->action = 42;
  doc->layers.push_back({"Props", {0.1, 0.2, 0.3}, true, false, true});

  auto group = std::make_unique<Object>("Group", ObjectType::Null);
  // Pi needs all its digits to come back as the same double, so a writer that rounds fails the
  // comparison after loading.
  group->transform = {{1, 2, 3}, {0.1, -0.2, std::numbers::pi}, {1, 2, 0.5}};
  group->editorMode = MODE_OFF;
  // An index into the layers above; the reader refuses one that has no layer.
  group->layer = 0;
  // One entry for each kind of value (int, real, string, path, time), with text outside ASCII, and
  // a last entry that also has a list of choices.
  group->userData = {
      {1, "Count", int32_t{3}},          {2, "Gain", 0.25},
      {3, "Label", std::string("tête")}, {4, "Where", FilePath{"maps/a.png"}},
      {5, "When", Time(1, 3)},           {6, "Mode", int32_t{1}, {"Off", "On", "Auto"}}};
  // The document holds its objects through unique_ptr, so this reference stays good while more
  // objects are added, and children can be hung on it below.
  Object& g = doc->addObject(std::move(group));

  auto cam = std::make_unique<Object>("Cam B", ObjectType::Camera);
  cam->camera = {50, 24, 0.125, -0.03125};
  cam->transform.position = {0, 10, -400};
  Track& focal = cam->tracks.emplace_back();
  focal.channel = "camera.focal";
  // Keys must stand in increasing time, here 0, 0.5 and 3 s, or the reader refuses the track.
  focal.keys = {{Time(0, 1), 35}, {Time(1, 2), 50, Interpolation::Step}, {Time(3, 1), 85}};
  // Kept for the Render view below, which points at this camera inside the tree.
  Object& camera = g.addChild(std::move(cam));

  auto light = std::make_unique<Object>("Sun", ObjectType::Light);
  light->light = {LightKind::Distant, {1, 0.9, 0.8}, 2.5, false};
  light->renderMode = MODE_ON;
  g.addChild(std::move(light));

  auto ball = std::make_unique<Object>("Ball", ObjectType::Sphere);
  ball->primitive.radius = 12.5;
  ball->material = {{0.9, 0.1, 0.1}, 0.7, 0.9};
  doc->addObject(std::move(ball));
  auto box = std::make_unique<Object>("Box", ObjectType::Cube);
  box->primitive.size = {10, 20, 30};
  box->camera.focal = 99;  // kept although a cube does not use it
  doc->addObject(std::move(box));
  auto floor = std::make_unique<Object>("Floor", ObjectType::Plane);
  floor->primitive.size = {1000, 1, 800};
  doc->addObject(std::move(floor));
  auto tri = std::make_unique<Object>("Tri", ObjectType::Mesh);
  tri->mesh.setShape({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0.5}}, {{0, 1, 2}}});
  doc->addObject(std::move(tri));

  RenderData first = RenderData::defaults();
  first.name = "Preview";
  RenderData second = RenderData::defaults();
  second.name = "Final";
  second.settings.set(RS_PATH, FilePath{"out/final.png"});
  second.settings.set(RS_FRAMEFROM, Time(1, 25));
  second.settings.set(9000, std::string("custom"));
  second.videoPosts.push_back({"Glow", {}});
  second.videoPosts.back().settings.set(1, 0.5);
  second.videoPosts.push_back({"Grain", {}});
  second.multipasses.push_back({"Depth", {}});
  second.multipasses.back().settings.set(2, FilePath{"out/depth.exr"});
  doc->addRenderData(first);
  doc->addRenderData(second);
  // Index 1 is Final, so a reader that falls back on the first entry is caught.
  doc->setActiveRenderData(1);

  View editor;
  editor.name = "Top";
  editor.editorTransform.position = {0, 500, 0};
  editor.editorCamera.focal = 20;
  doc->addView(editor);
  View render;
  render.name = "Render";
  render.camera = &camera;
  doc->addView(render);
  doc->setRenderView(1);

  Driver d;
  d.kind = DriverKind::Equals;
  d.inputs = {{"Group", "userData.Count", 1}};
  d.targets = {{"Ball", "renderMode", 1, 0}};
  d.equals = 3;
  d.then = 1;
  d.otherwise = 0;
  doc->drivers.push_back(d);
  Driver p;
  p.kind = DriverKind::Product;
  p.inputs = {{"Group", "userData.Gain", 2}, {"", "primitive.radius", -1}};
  p.targets = {{"Ball", "material.specular", 0.5, 0.1}};
  doc->drivers.push_back(p);

  NamedSettings& red = doc->addMaterial({"Red", {}});
  red.settings.set(1, std::string("matte"));
  red.settings.set(2, Time(1, 4));
  doc->addMaterial({"Chrome", {}}, &red);
  return doc;
}

// Position of an object in tree pre-order; -1 for none or an object of another document.
inline int preorderIndex(const Document& doc, const Object* target) {
  // The walk goes on after a match, and a null target equals no object's address, so found stays
  // -1. In richDocument, Group is 0 and Cam B, its first child, is 1.
  int i = 0, found = -1;
  doc.forEachObject([&](Object& o) {
    if (&o == target) found = i;
    ++i;
  });
  return found;
}

// ASSERT_EQ leaves only the current call: lists of different length end the comparison of that
// branch before b is indexed past its end, while the caller goes on with the siblings.
inline void expectSameTree(const std::vector<std::unique_ptr<Object>>& a,
                           const std::vector<std::unique_ptr<Object>>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    // This covers only the ObjectData part; the recursive call compares the children.
    EXPECT_TRUE(static_cast<const ObjectData&>(*a[i]) == static_cast<const ObjectData&>(*b[i]))
        << "object " << a[i]->name;
    expectSameTree(a[i]->children(), b[i]->children());
  }
}

// Everything but the name, folder and changed flag.
inline void expectSameDocument(const Document& a, const Document& b) {
  EXPECT_EQ(a.time, b.time);
  EXPECT_EQ(a.fps, b.fps);
  EXPECT_EQ(a.minTime, b.minTime);
  EXPECT_EQ(a.maxTime, b.maxTime);
  EXPECT_EQ(a.loopMinTime, b.loopMinTime);
  EXPECT_EQ(a.loopMaxTime, b.loopMaxTime);
  EXPECT_EQ(a.lod, b.lod);
  EXPECT_EQ(a.renderLod, b.renderLod);
  EXPECT_EQ(a.mode, b.mode);
  EXPECT_EQ(a.action, b.action);
  EXPECT_EQ(a.layers, b.layers);
  EXPECT_EQ(a.drivers, b.drivers);
  expectSameTree(a.objects(), b.objects());
  // The loop below indexes both lists by a's size, so a difference in length has to end the
  // comparison here.
  ASSERT_EQ(a.renderData().size(), b.renderData().size());
  for (size_t i = 0; i < a.renderData().size(); ++i)
    EXPECT_EQ(*a.renderData()[i], *b.renderData()[i]);
  EXPECT_EQ(a.activeRenderDataIndex(), b.activeRenderDataIndex());
  ASSERT_EQ(a.views().size(), b.views().size());
  for (size_t i = 0; i < a.views().size(); ++i) {
    const View &va = *a.views()[i], &vb = *b.views()[i];
    EXPECT_EQ(va.name, vb.name);
    EXPECT_EQ(va.editorTransform, vb.editorTransform);
    EXPECT_EQ(va.editorCamera, vb.editorCamera);
    // The two documents hold different camera objects, so their places in the trees are compared,
    // not the pointers. Two views without a camera both give -1 and match.
    EXPECT_EQ(preorderIndex(a, va.camera), preorderIndex(b, vb.camera)) << "view " << va.name;
  }
  EXPECT_EQ(a.renderViewIndex(), b.renderViewIndex());
  EXPECT_EQ(a.materials(), b.materials());
}

}  // namespace hexaform::scene::testing
