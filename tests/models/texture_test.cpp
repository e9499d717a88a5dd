// Textures as the renderer samples them: decoded to linear light, repeated, and filtered by the
// footprint so that a fine pattern far away is its mean, not noise.
#include "scene/model/texture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hexaform::scene {
namespace {

// A checker of single black and white texels, `size` on a side.
Texture finestChecker(int size, bool srgb) {
  Texture::Level level{size, size, std::vector<std::uint8_t>(size_t(size) * size * 4)};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::uint8_t v = (x + y) % 2 ? 255 : 0;
      std::uint8_t* t = &level.rgba[(size_t(y) * size + x) * 4];
      t[0] = t[1] = t[2] = v;
      t[3] = 255;
    }
  return Texture(std::move(level), srgb);
}

TEST(Texture, AFinePatternSeenFromAfarIsItsMeanInLinearLight) {
  const Texture texture = finestChecker(64, true);
  EXPECT_EQ(texture.bytes(), 4u * (4096 + 1024 + 256 + 64 + 16 + 4 + 1));  // down to one texel
  // Close up, one texel: black or white.
  const Rgba near = texture.sample(0.5f / 64, 0.5f / 64, 0);
  EXPECT_TRUE(near[0] < 0.01f || near[0] > 0.99f) << near[0];
  // A footprint of 16 texels: half the light, the mean of black and white in linear terms.
  for (float u : {0.1f, 0.37f, 0.8f}) EXPECT_NEAR(texture.sample(u, u, 4)[0], 0.5f, 0.02f);
}

TEST(Texture, ColourBytesAreDecodedFromSrgbAndOthersAreNot) {
  for (bool srgb : {true, false}) {
    Texture::Level level{1, 1, {128, 128, 128, 128}};
    const Texture texture(std::move(level), srgb);
    const Rgba t = texture.sample(0.3f, 0.6f, 0);
    EXPECT_NEAR(t[0], srgb ? 0.2158f : 0.502f, 1e-3f);
    EXPECT_NEAR(t[3], 0.502f, 1e-3f) << "alpha is linear";
  }
}

TEST(Texture, RowsRunFromTheTopAndVFromTheBottomRepeating) {
  Texture::Level level{1, 2, {255, 0, 0, 255, 0, 0, 255, 255}};  // red above blue
  const Texture texture(std::move(level), false);
  EXPECT_EQ(texture.sample(0.5f, 0.75f, 0)[0], 1.0f);
  EXPECT_EQ(texture.sample(0.5f, 0.25f, 0)[2], 1.0f);
  EXPECT_EQ(texture.sample(3.5f, -0.25f, 0)[0], 1.0f);
}

}  // namespace
}  // namespace hexaform::scene
