// A glTF written here: a plane one metre across facing the viewer, with a two-by-two checker of
// four colours as its texture. Its pixels show each colour where the texture says, in linear
// light: a flipped V or U, a wrong axis or a missing sRGB decode each put a colour elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "codec/codecs.h"
#include "disk/whole_file.h"
#include "fixtures.h"

namespace hexaform::testing {
namespace {

constexpr int kSize = 64;

// The checker's quadrants as the image's rows from the top: red, green / blue, grey.
const std::uint8_t kQuadrants[4][3] = {
    {200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {128, 128, 128}};

// Each quadrant 8 x 8 texels, so that its middle is its colour however it is filtered.
codec::Bytes checkerPng() {
  constexpr int kTexels = 16;
  std::vector<std::uint8_t> rgb(kTexels * kTexels * 3);
  for (int y = 0; y < kTexels; ++y)
    for (int x = 0; x < kTexels; ++x)
      std::memcpy(&rgb[(y * kTexels + x) * 3], kQuadrants[2 * (y / 8) + x / 8], 3);
  codec::Bytes png;
  EXPECT_EQ(codec::encodePng({rgb.data(), kTexels, kTexels, 3, 3}, png), "");
  return png;
}

template <class T>
void append(std::string& bytes, std::initializer_list<T> values) {
  for (T v : values) bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// The texture as the emissive colour, so that a pixel is the texture's linear value itself.
constexpr const char* kEmissive = R"({"pbrMetallicRoughness": {"baseColorFactor": [0, 0, 0, 1]},
    "emissiveTexture": {"index": 0}, "emissiveFactor": [1, 1, 1]})";
// The texture as the base colour of a rough dielectric.
constexpr const char* kMatte = R"({"pbrMetallicRoughness": {"baseColorTexture": {"index": 0},
    "metallicFactor": 0, "roughnessFactor": 1}})";
// The same with glTF's defaults: a fully rough metal.
constexpr const char* kRoughMetal = R"({"pbrMetallicRoughness":
    {"baseColorTexture": {"index": 0}}})";

// The plane from (-0.5, -0.5) to (0.5, 0.5) at z = 0, normal +Z, texture coordinates with (0, 0)
// at the image's top left as glTF has them (or none), with `material`.
void writeModel(const std::filesystem::path& folder, const std::string& material,
                bool texCoords = true) {
  std::string bin;
  append<float>(bin, {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0});
  append<float>(bin, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});
  append<float>(bin, {0, 1, 1, 1, 1, 0, 0, 0});
  append<std::uint16_t>(bin, {0, 1, 2, 0, 2, 3});
  std::string reason;
  ASSERT_TRUE(disk::replaceFile(folder / "plane.bin", bin, reason)) << reason;
  const codec::Bytes png = checkerPng();
  ASSERT_TRUE(disk::replaceFile(folder / "checker.png", png, reason)) << reason;
  const std::string attributes = texCoords ? R"("POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2)"
                                           : R"("POSITION": 0, "NORMAL": 1)";
  const std::string gltf = R"({
    "asset": {"version": "2.0"},
    "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "Plane", "mesh": 0}],
    "meshes": [{"primitives": [{"attributes": {)" +
                           attributes + R"(}, "indices": 3, "material": 0}]}],
    "materials": [)" + material +
                           R"(],
    "textures": [{"source": 0, "sampler": 0}],
    "samplers": [{"magFilter": 9728, "minFilter": 9728}],
    "images": [{"uri": "checker.png"}],
    "buffers": [{"uri": "plane.bin", "byteLength": 140}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 48},
                    {"buffer": 0, "byteOffset": 48, "byteLength": 48},
                    {"buffer": 0, "byteOffset": 96, "byteLength": 32},
                    {"buffer": 0, "byteOffset": 128, "byteLength": 12}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3",
       "min": [-0.5, -0.5, 0], "max": [0.5, 0.5, 0]},
      {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC3"},
      {"bufferView": 2, "componentType": 5126, "count": 4, "type": "VEC2"},
      {"bufferView": 3, "componentType": 5123, "count": 6, "type": "SCALAR"}]
  })";
  ASSERT_TRUE(disk::replaceFile(folder / "plane.gltf", gltf, reason)) << reason;
}

float linear(std::uint8_t byte) {
  const float c = byte / 255.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// A document that looks at the plane from 2 m in front of it (glTF's +Z, the host's -Z) with a
// 90 degree view: the plane, 100 cm across, fills the middle half of the picture.
std::unique_ptr<scene::Document> lookingAtThePlane(const std::filesystem::path& model) {
  auto doc = scene::Document::makeNew();
  doc->renderView()->editorTransform.position = {0, 0, -100};
  doc->renderView()->editorCamera.focal = 18;
  const scene::ModelImport imported = scene::importModel(*doc, model);
  EXPECT_TRUE(imported.root) << imported.error;
  EXPECT_TRUE(imported.warnings.empty());
  return doc;
}

// The pixel at the centre of each quadrant of the plane, as the picture shows it: the image's
// top left quadrant of the texture is the plane's top left seen from the front.
struct Spot {
  int quadrant, x, y;
};
const Spot kSpots[] = {{0, 24, 24}, {1, 40, 24}, {2, 24, 40}, {3, 40, 40}};

// Each quadrant's colour in the picture, times `gain`.
void expectQuadrants(const render::Image& image, float gain, float tolerance) {
  for (const Spot& s : kSpots) {
    const auto& p = image.at(s.x, s.y);
    const float seen[3] = {p.r, p.g, p.b};
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(seen[c], gain * linear(kQuadrants[s.quadrant][c]), tolerance)
          << "quadrant " << s.quadrant << ", channel " << c;
  }
}

TEST(Checker, EachQuadrantShowsItsColourInLinearLight) {
  ScratchFolder folder("checker-emissive");
  writeModel(folder.path(), kEmissive);
  auto doc = lookingAtThePlane(folder.path() / "plane.gltf");
  const render::Image image = renderView(*doc, kSize, kSize);
  expectQuadrants(image, 1, 0.01f);
  EXPECT_EQ(image.at(4, 4).a, 0) << "the plane is only 100 cm across";
}

// A model made where names are compared without case names its image CHECKER.PNG.
TEST(Checker, AnImageNamedInAnotherLetterCaseIsFound) {
  ScratchFolder folder("checker-case");
  writeModel(folder.path(), kEmissive);
  std::filesystem::rename(folder.path() / "checker.png", folder.path() / "CHECKER.PNG");
  auto doc = lookingAtThePlane(folder.path() / "plane.gltf");
  expectQuadrants(renderView(*doc, kSize, kSize), 1, 0.01f);
}

// A matte surface, and a rough metal, which scatters its colour as broadly.
TEST(Checker, TheBaseColourTextureIsLitInTheSameColours) {
  for (const char* material : {kMatte, kRoughMetal}) {
    SCOPED_TRACE(material);
    ScratchFolder folder("checker-lit");
    writeModel(folder.path(), material);
    auto doc = lookingAtThePlane(folder.path() / "plane.gltf");
    auto light = std::make_unique<scene::Object>("Headlight", scene::ObjectType::Light);
    light->transform.position = {0, 0, -100};
    doc->addObject(std::move(light));
    const render::Image image = renderView(*doc, kSize, kSize);
    // Lit straight on: each colour the texture's times one gain.
    const auto& grey = image.at(kSpots[3].x, kSpots[3].y);
    const float gain = grey.g / linear(128);
    EXPECT_GT(gain, 0.5f);
    expectQuadrants(image, gain, 0.02f);
  }
}

// Without texture coordinates nothing says where the image lies: it is left out, not smeared
// from one texel over the whole surface.
TEST(Checker, AnImageWithoutTextureCoordinatesIsLeftOutWithAWarning) {
  ScratchFolder folder("checker-unplaced");
  writeModel(folder.path(), kMatte, false);
  const scene::ModelRead read = scene::readModel(folder.path() / "plane.gltf");
  ASSERT_TRUE(read.model) << read.error;
  ASSERT_EQ(read.model->warnings.size(), 1u);
  EXPECT_NE(read.model->warnings[0].find("no texture coordinates"), std::string::npos)
      << read.model->warnings[0];
  const scene::ModelNode* plane = scene::findNode(*read.model, "");
  ASSERT_TRUE(plane && plane->shape);
  ASSERT_EQ(plane->shape->surface.materials.size(), 1u);
  EXPECT_FALSE(plane->shape->surface.materials[0].baseTexture);
}

}  // namespace
}  // namespace hexaform::testing
