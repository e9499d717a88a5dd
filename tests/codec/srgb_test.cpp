// The sRGB bytes of a picture, by table and in parallel rows, are those of the exact curve, and
// a PNG frame holds them as they are.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "codec/codecs.h"
#include "disk/whole_file.h"
#include "independent_reader.h"
#include "render/image.h"
#include "render/image_output.h"

namespace hexaform::render {
namespace {

std::uint8_t exactByte(float linear) {
  return std::uint8_t(std::lround(std::clamp(linearToSrgb(linear), 0.0f, 1.0f) * 255.0f));
}

float floatOf(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

TEST(SrgbBytes, EveryComponentMatchesTheExactCurve) {
  // A sweep over the bit patterns of 0..1, dense enough to pass every byte's threshold
  // many times, laid out as one picture so that the rows run in parallel.
  constexpr std::uint32_t kOne = 0x3F800000, kStep = 509;
  constexpr int kWidth = 1024;
  const int count = int(kOne / kStep) + 1;
  const int height = (count + 3 * kWidth - 1) / (3 * kWidth);
  Image image(kWidth, height);
  std::vector<float> linear;
  for (std::uint32_t bits = 0; bits <= kOne; bits += kStep) linear.push_back(floatOf(bits));
  linear.resize(std::size_t(kWidth) * height * 3, 1.0f);
  for (std::size_t i = 0; i < std::size_t(kWidth) * height; ++i)
    image.at(int(i % kWidth), int(i / kWidth)) = {linear[i * 3], linear[i * 3 + 1],
                                                  linear[i * 3 + 2], 1.0f};
  const std::vector<std::uint8_t> bytes = image.toSrgb8();
  int mismatches = 0;
  for (std::size_t i = 0; i < std::size_t(kWidth) * height; ++i)
    for (int c = 0; c < 3; ++c)
      if (bytes[i * 4 + c] != exactByte(linear[i * 3 + c]) && ++mismatches < 5)
        ADD_FAILURE() << linear[i * 3 + c] << " gives " << int(bytes[i * 4 + c]) << ", not "
                      << int(exactByte(linear[i * 3 + c]));
  EXPECT_EQ(mismatches, 0);
}

TEST(SrgbBytes, ValuesOutsideTheRangeAreClampedAndNotANumberIsBlack) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Image image(6, 1);
  const float values[] = {-1.0f, -inf, nan, 2.0f, inf, 1.0f};
  const std::uint8_t expected[] = {0, 0, 0, 255, 255, 255};
  for (int x = 0; x < 6; ++x) image.at(x, 0) = {values[x], values[x], values[x], values[x]};
  const std::vector<std::uint8_t> bytes = image.toSrgb8();
  for (int x = 0; x < 6; ++x)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(bytes[x * 4 + c], expected[x]) << values[x] << " in " << c;
}

class SrgbFrameTest : public codec::TemporaryFolderTest {};

// A PNG frame takes its rows as its stripes compress them: the file is the one its sRGB bytes,
// made whole, give, with alpha and without.
TEST_F(SrgbFrameTest, APngFrameIsTheFileOfItsSrgbBytes) {
  Image image(700, 300);  // many stripes
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.at(x, y) = {float(x) / 700, float(y) / 300, float((x * y) % 97) / 96,
                        float((x + y) % 11) / 10};
  const std::vector<std::uint8_t> bytes = image.toSrgb8();
  for (const bool alpha : {false, true}) {
    const std::filesystem::path file = folder_ / "frame.png";
    ASSERT_EQ(writeImage(image, file, nullptr, alpha), "");
    codec::Bytes whole;
    const int channels = alpha ? 4 : 3;
    ASSERT_EQ(codec::encodePng({bytes.data(), image.width(), image.height(), channels, 4}, whole),
              "");
    const disk::FileRead written = disk::readWholeFile(file, 1 << 24);
    EXPECT_TRUE(written.text == std::string(whole.begin(), whole.end()))
        << "alpha " << alpha << ": " << written.text.size() << " bytes, not " << whole.size();
  }
}

}  // namespace
}  // namespace hexaform::render
