// Models no one here wrote (Debian's assimp-testmodels), imported into the rig scene, fitted
// and rendered through the eight rig cameras.
#include <gtest/gtest.h>

#include "disk/whole_file.h"
#include "fixtures.h"
#include "render/depth_check.h"
#include "render/rig_fit.h"
#include "scene/model/texture.h"

namespace hexaform::testing {
namespace {

constexpr int kWidth = 64, kHeight = 36;

struct TableModel {
  const char* file;
  bool textured;  // its views show its base colour texture
  int cameras, lights;
};

void PrintTo(const TableModel& m, std::ostream* os) { *os << m.file; }

const TableModel kModels[] = {
    {"glTF2/BoxTextured-glTF/BoxTextured.gltf", true, 0, 0},
    {"glTF2/BoxTextured-glTF-Binary/BoxTextured.glb", true, 0, 0},
    {"glTF2/cameras/Cameras.gltf", false, 1, 0},  // and an orthographic one, left out
    {"FBX/embedded_ascii/box.FBX", true, 0, 0},
    {"Collada/duck.dae", true, 1, 1},
    {"OBJ/spider.obj", true, 0, 0},
    // Transparency 0 in COLLADA, opaque to its exporter: a warning, and seen.
    {"Collada/teapots.DAE", false, 0, 0},
    // glTF's default material, a fully rough metal, and an ambient light left out.
    {"glTF2/glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_06.gltf", false, 0, 0},
    {"Collada/lights.dae", false, 0, 4},
};

int count(const scene::Object& o, scene::ObjectType type) {
  int n = o.type == type;
  for (const auto& child : o.children()) n += count(*child, type);
  return n;
}

// The mean brightness of the covered pixels (the mean of their channels, in linear light).
double litness(const std::vector<render::Image>& views) {
  double sum = 0, covered = 0;
  for (const auto& image : views)
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const auto& p = image.at(x, y);
        if (p.a < 1) continue;
        sum += (p.r + p.g + p.b) / 3;
        ++covered;
      }
  return covered > 0 ? sum / covered : 0;
}

// The mean of the colours of the covered pixels, as shares of their sum (hue and saturation,
// not brightness).
std::array<double, 3> meanShares(const std::vector<render::Image>& views) {
  double sum[3] = {0, 0, 0};
  for (const auto& image : views)
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const auto& p = image.at(x, y);
        if (p.a < 1) continue;
        sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
      }
  const double all = sum[0] + sum[1] + sum[2];
  return {sum[0] / all, sum[1] / all, sum[2] / all};
}

// The same for every texel of the model's first base colour texture.
std::optional<std::array<double, 3>> textureShares(const scene::Object& o) {
  if (o.type == scene::ObjectType::Mesh)
    for (const auto& m : o.mesh.shape()->surface.materials)
      if (m.baseTexture) {
        double sum[3] = {0, 0, 0};
        const int w = m.baseTexture->width(), h = m.baseTexture->height();
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const scene::Rgba t = m.baseTexture->sample((x + 0.5f) / w, (y + 0.5f) / h, 0);
            sum[0] += t[0] * m.baseColor.r, sum[1] += t[1] * m.baseColor.g,
                sum[2] += t[2] * m.baseColor.b;
          }
        const double all = sum[0] + sum[1] + sum[2];
        return std::array<double, 3>{sum[0] / all, sum[1] / all, sum[2] / all};
      }
  for (const auto& child : o.children())
    if (auto shares = textureShares(*child)) return shares;
  return std::nullopt;
}

class ModelTable : public ::testing::TestWithParam<TableModel> {};

TEST_P(ModelTable, ImportsFitsAndShowsInEveryRigView) {
  const TableModel& m = GetParam();
  auto doc = rigDocument(kWidth, kHeight);
  lightFromTheRig(*doc);
  const scene::ModelImport imported = scene::importModel(*doc, testModel(m.file));
  ASSERT_TRUE(imported.root) << imported.error;
  EXPECT_EQ(imported.root->name, std::filesystem::path(m.file).filename().string());
  EXPECT_EQ(count(*imported.root, scene::ObjectType::Camera), m.cameras);
  EXPECT_EQ(count(*imported.root, scene::ObjectType::Light), m.lights);
  EXPECT_GT(count(*imported.root, scene::ObjectType::Mesh), 0);

  ASSERT_EQ(render::fitToRig(*doc, *imported.root), "");
  EXPECT_TRUE(render::checkDepth(*doc).fits()) << render::describe(render::checkDepth(*doc));

  std::vector<render::Image> views;
  for (scene::Object* camera : rigCameras(*doc)) {
    views.push_back(renderView(*doc, kWidth, kHeight, camera));
    EXPECT_GT(coverage(views.back()), 0.02) << camera->name;
  }
  EXPECT_FALSE(samePixels(views.front(), views.back())) << "no parallax";
  // Seen, not only covered: a surface drawn black is as lost as one not drawn.
  EXPECT_GT(litness(views), 0.01);

  const auto texture = textureShares(*imported.root);
  ASSERT_EQ(texture.has_value(), m.textured);
  if (!m.textured) return;
  const auto seen = meanShares(views);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(seen[c], (*texture)[c], 0.08) << "channel " << c;
}

INSTANTIATE_TEST_SUITE_P(TestModels, ModelTable, ::testing::ValuesIn(kModels));

// A light the file gives no colour lights nothing; it is not the host's white one.
TEST(ModelTable, ALightOfNoColourLightsNothing) {
  ScratchFolder folder("dark-light");
  std::string reason;
  ASSERT_TRUE(disk::replaceFile(folder.path() / "dark.gltf", R"({
    "asset": {"version": "2.0"}, "extensionsUsed": ["KHR_lights_punctual"],
    "extensions": {"KHR_lights_punctual": {"lights": [{"type": "point", "color": [0, 0, 0]}]}},
    "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "Dark", "extensions": {"KHR_lights_punctual": {"light": 0}}}]})",
                                reason))
      << reason;
  const scene::ModelRead read = scene::readModel(folder.path() / "dark.gltf");
  ASSERT_TRUE(read.model) << read.error;
  ASSERT_EQ(read.model->root.lights.size(), 1u);
  EXPECT_EQ(read.model->root.lights[0].params.intensity, 0);
}

// LightWave keeps a spherical projection where other formats keep texture coordinates.
TEST(ModelTable, AProjectedImageIsPlacedByTextureCoordinates) {
  const scene::ModelRead read =
      scene::readModel(testModel("LWO/LWO2/MappingModes/earth_spherical_y.lwo"));
  ASSERT_TRUE(read.model) << read.error;
  EXPECT_TRUE(read.model->warnings.empty());
  const scene::ModelNode* globe = scene::findNode(*read.model, "0");
  ASSERT_TRUE(globe && globe->shape);
  const auto& surface = globe->shape->surface;
  ASSERT_EQ(surface.materials.size(), 1u);
  EXPECT_TRUE(surface.materials[0].baseTexture);
  ASSERT_EQ(surface.texCoords.size(), globe->shape->points.size());
  float lowest = 1, highest = 0;
  for (const scene::TexCoord& t : surface.texCoords) {
    lowest = std::min(lowest, t[1]);
    highest = std::max(highest, t[1]);
  }
  EXPECT_GT(highest - lowest, 0.9f) << "from pole to pole";
}

}  // namespace
}  // namespace hexaform::testing
