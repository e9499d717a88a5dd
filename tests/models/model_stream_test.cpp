// The model as the importer's process hands it over: whole and with each texture once, and a
// shape that does not hold together (the library may have damaged the sender) refused.
#include "scene/model/model_stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "scene/model/texture.h"

namespace hexaform::testing {
namespace {

using scene::model_detail::ReceiveEnd;
using scene::model_detail::receiveModel;
using scene::model_detail::sendModel;

// What the other end reads of `read`, sent through a pipe (small enough for its buffer).
scene::ModelRead handedOver(const scene::ModelRead& read, bool& complete) {
  int ends[2];
  EXPECT_EQ(::pipe(ends), 0);
  EXPECT_TRUE(sendModel(ends[1], read));
  ::close(ends[1]);
  ReceiveEnd end = ReceiveEnd::Cut;
  scene::ModelRead received = receiveModel(ends[0], end);
  complete = end == ReceiveEnd::Whole;
  ::close(ends[0]);
  return received;
}

std::shared_ptr<scene::Model> twoMeshesSharingATexture(uint32_t corner) {
  auto texture = std::make_shared<const scene::Texture>(
      scene::Texture::Level{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}}, true);
  scene::MeshShape shape;
  shape.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  shape.triangles = {{0, 1, corner}};
  shape.surface.texCoords = {{0, 0}, {1, 0}, {0, 1}};
  shape.surface.materials.resize(1);
  shape.surface.materials[0].baseTexture = texture;
  auto model = std::make_shared<scene::Model>();
  model->warnings = {"an image was left out"};
  model->root.name = "root";
  for (const char* name : {"a", "b"}) {
    scene::ModelNode node;
    node.name = name;
    node.shape = std::make_shared<const scene::MeshShape>(shape);
    model->root.children.push_back(node);
  }
  model->root.children[0].cameras.push_back({"view", {}, {50, 36, 0, 0}});
  return model;
}

TEST(ModelStream, AModelArrivesWholeWithItsTextureOnce) {
  const auto sent = twoMeshesSharingATexture(2);
  bool complete = false;
  const scene::ModelRead got = handedOver({sent, {}}, complete);
  ASSERT_TRUE(complete);
  ASSERT_TRUE(got.model);
  EXPECT_EQ(got.model->warnings, sent->warnings);
  ASSERT_EQ(got.model->root.children.size(), 2u);
  const scene::ModelNode &a = got.model->root.children[0], &b = got.model->root.children[1];
  EXPECT_EQ(a.name, "a");
  ASSERT_EQ(a.cameras.size(), 1u);
  EXPECT_EQ(a.cameras[0].params.focal, 50);
  ASSERT_TRUE(a.shape && b.shape);
  EXPECT_EQ(a.shape->points, sent->root.children[0].shape->points);
  EXPECT_EQ(a.shape->triangles, sent->root.children[0].shape->triangles);
  EXPECT_EQ(a.shape->surface.texCoords, sent->root.children[0].shape->surface.texCoords);
  const auto& texture = a.shape->surface.materials[0].baseTexture;
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture.get(), b.shape->surface.materials[0].baseTexture.get());
  EXPECT_EQ(texture->bytes(),
            sent->root.children[0].shape->surface.materials[0].baseTexture->bytes());
  EXPECT_EQ(texture->sample(0.25f, 0.5f, 0)[0], 1.0f);  // the red texel, decoded from sRGB
}

TEST(ModelStream, AnErrorArrivesAndADamagedShapeOrACutStreamIsRefused) {
  bool complete = false;
  const scene::ModelRead error = handedOver({nullptr, "box.fbx: no scene"}, complete);
  EXPECT_TRUE(complete);
  EXPECT_FALSE(error.model);
  EXPECT_EQ(error.error, "box.fbx: no scene");

  const scene::ModelRead damaged = handedOver({twoMeshesSharingATexture(7), {}}, complete);
  EXPECT_FALSE(complete);  // a corner beyond the three points
  EXPECT_FALSE(damaged.model);

  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "hxmodel1\x01", 9), 9);  // begun, then the sender died
  ::close(ends[1]);
  ReceiveEnd end = ReceiveEnd::Whole;
  EXPECT_FALSE(receiveModel(ends[0], end).model);
  EXPECT_EQ(end, ReceiveEnd::Cut);
  ::close(ends[0]);
}

// A sender that hangs (the library caught in a loop) is left when the stop check asks.
TEST(ModelStream, AWaitForASenderThatHangsEndsWhenAsked) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "hxmodel1", 8), 8);  // begun, then nothing more
  int asked = 0;
  ReceiveEnd end = ReceiveEnd::Whole;
  EXPECT_FALSE(receiveModel(ends[0], end, [&] { return ++asked > 3; }).model);
  EXPECT_EQ(end, ReceiveEnd::Stopped);
  EXPECT_EQ(asked, 4);
  ::close(ends[0]);
  ::close(ends[1]);
}

}  // namespace
}  // namespace hexaform::testing
