// Documents, models and pictures shared by the model tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "render/image.h"
#include "render/ray_renderer.h"
#include "render/scene_adapter.h"
#include "scene/evaluate.h"
#include "scene/model/model.h"
#include "scene/render_data.h"
#include "scene/scene_file.h"
#include "scratch_folder.h"

namespace hexaform::testing {

inline std::filesystem::path testModel(const std::string& name) {
  return std::filesystem::path(TEST_MODELS) / name;
}

using testing_support::ScratchFolder;

// The rig scene with render settings of one frame of width x height.
inline std::unique_ptr<scene::Document> rigDocument(int width, int height) {
  scene::ReadResult read = scene::loadScene(std::string(RES_FOLDER) + "/oculane.hxf");
  EXPECT_TRUE(read.document) << read.error;
  auto doc = std::move(read.document);
  if (!doc->activeRenderData()) {
    doc->addRenderData(scene::RenderData::defaults());
    doc->setActiveRenderData(0);
  }
  auto& settings = doc->activeRenderData()->settings;
  settings.set(RS_WIDTH, int32_t(width));
  settings.set(RS_HEIGHT, int32_t(height));
  settings.set(RS_FRAMEMODE, int32_t{FRAME_MODE_CURRENT});
  if (doc->views().empty()) doc->addView({});
  doc->setRenderView(0);
  return doc;
}

// A light at the rig's cameras, shining at what they see.
inline void lightFromTheRig(scene::Document& doc) {
  auto light = std::make_unique<scene::Object>("Key", scene::ObjectType::Light);
  light->transform.position = {100, 150, -100};
  doc.addObject(std::move(light));
}

// The document through the render view's camera (or `camera` when given).
inline render::Image renderView(scene::Document& doc, int width, int height,
                                scene::Object* camera = nullptr, int samples = 1) {
  scene::evaluate(doc);
  if (camera) doc.renderView()->camera = camera;
  static render::RayRenderer renderer;
  render::Image image;
  render::RenderOptions options;
  options.width = width;
  options.height = height;
  options.samplesPerPixel = samples;
  const render::RenderOutcome outcome =
      renderer.render(render::renderSceneOf(doc, width, height), options, image, {});
  EXPECT_EQ(outcome.message, "");
  return image;
}

// The rig's eight cameras in their order.
inline std::vector<scene::Object*> rigCameras(scene::Document& doc) {
  std::vector<scene::Object*> cameras;
  for (int i = 1; i <= 8; ++i)
    if (scene::Object* c = doc.findObject("Oculane Camera " + std::to_string(i)))
      cameras.push_back(c);
  EXPECT_EQ(cameras.size(), 8u);
  return cameras;
}

// Whether two pictures hold the very same bytes.
inline bool samePixels(const render::Image& a, const render::Image& b) {
  return a.pixels().size() == b.pixels().size() &&
         std::memcmp(a.pixels().data(), b.pixels().data(),
                     a.pixels().size() * sizeof(a.pixels()[0])) == 0;
}

// The share of pixels where something was hit.
inline double coverage(const render::Image& image) {
  double covered = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) covered += image.at(x, y).a;
  return covered / (double(image.width()) * image.height());
}

}  // namespace hexaform::testing
