// The host's bitmaps themselves: copies with their channels, clipped clears, palettes, scaling
// and the release rules of channels and layers.
#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "hxf_boundary.h"
#include "image/bitmap.h"
#include "image/image_files.h"
#include "image/scale.h"

namespace {

using hexaform::Bitmap;
using hexaform::Rgb;

// A failed init is recorded through EXPECT, not ASSERT, because ASSERT needs a void function; the
// test therefore goes on with the bitmap it gets back.
std::unique_ptr<Bitmap> bitmap(int32_t w, int32_t h, int32_t depth = 24) {
  auto b = std::make_unique<Bitmap>();
  EXPECT_EQ(b->init(w, h, depth), IMAGERESULT_OK);
  return b;
}

TEST(HostBitmap, ClonePartCopiesTheAreaWithItsChannels) {
  auto src = bitmap(6, 4, 32);
  src->setPixel(3, 2, {9, 8, 7});
  src->internalChannel()->setPixel(3, 2, {99, 99, 99});
  Bitmap* extra = src->addChannel(false, true);
  ASSERT_NE(extra, nullptr);
  extra->setPixel(3, 2, {44, 44, 44});

  // The area starts at (2, 1), so source pixel (3, 2) lands at (3 - 2, 2 - 1) = (1, 1) in the
  // part, in the colours and in both channels alike.
  auto part = src->clonePart(2, 1, 3, 2);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->width(), 3);
  EXPECT_EQ(part->height(), 2);
  EXPECT_EQ(part->pixel(1, 1), (Rgb{9, 8, 7}));
  // The internal alpha counts as a channel beside the added one, hence two; a lower count stops
  // the test before channel(1) is dereferenced.
  ASSERT_EQ(part->channelCount(), 2);
  EXPECT_EQ(part->alpha(1, 1), 99);
  EXPECT_EQ(part->channel(1)->index(1, 1), 44);
  // Columns 4 to 6 are asked for, but the last column is 5. The result is null rather than a
  // smaller part.
  EXPECT_EQ(src->clonePart(4, 0, 3, 1), nullptr) << "an area reaching outside is refused";
}

TEST(HostBitmap, ClearIsClippedToTheBitmapAndTakesCornersInAnyOrder) {
  auto b = bitmap(4, 4);
  // Both corners are inclusive: x from 5 down to -3 is cut to 0..3, and y from 2 down to 1 covers
  // two rows.
  b->clear(5, 2, -3, 1, {1, 1, 1});
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x)
      EXPECT_EQ(b->pixel(x, y), (y == 1 || y == 2 ? Rgb{1, 1, 1} : Rgb{})) << x << "," << y;
}

TEST(HostBitmap, PaletteBitmapsShowTheirIndicesThroughThePalette) {
  auto b = bitmap(2, 1, 8);
  // The initial palette shows index n as grey n, so grey 90 is stored as index 90. Changing that
  // entry later recolours the pixel while its index stays.
  b->setPixel(0, 0, {90, 90, 90});
  EXPECT_EQ(b->pixel(0, 0), (Rgb{90, 90, 90}));
  b->setPaletteEntry(90, {255, 0, 0});
  EXPECT_EQ(b->pixel(0, 0), (Rgb{255, 0, 0}));
  EXPECT_EQ(b->index(0, 0), 90);
  EXPECT_FALSE(b->hasGrayPalette());
}

TEST(HostBitmap, ScaleItAveragesOrSamplesAndKeepsProportionsWhenAsked) {
  auto src = bitmap(4, 2);
  src->clear(0, 0, 1, 1, {0, 0, 0});
  src->clear(2, 0, 3, 1, {200, 200, 200});
  // One bright pixel among three black ones separates the two modes: the average of its 2x2 block
  // is 100 / 4 = 25, while sampling picks the 100 itself.
  src->setPixel(0, 0, {100, 100, 100});

  auto averaged = bitmap(2, 1);
  hexaform::scaleInto(*src, *averaged, 256, false, true);
  EXPECT_EQ(averaged->pixel(0, 0), (Rgb{25, 25, 25}));
  EXPECT_EQ(averaged->pixel(1, 0), (Rgb{200, 200, 200}));

  auto sampled = bitmap(2, 1);
  // Brightness is in 256ths, so the sampled 100 becomes 100 * 128 / 256 = 50.
  hexaform::scaleInto(*src, *sampled, 128, true, true);
  EXPECT_EQ(sampled->pixel(0, 0), (Rgb{50, 50, 50})) << "nearest pixel at half brightness";

  auto square = bitmap(4, 4);
  // The fill of 7 tells untouched pixels from ones painted black. Keeping proportions, the 4x2
  // source covers just rows 0 and 1 of the 4x4 target.
  square->clear(0, 0, 3, 3, {7, 7, 7});
  hexaform::scaleInto(*src, *square, 256, true, false);
  EXPECT_EQ(square->pixel(3, 1), (Rgb{200, 200, 200}));
  EXPECT_EQ(square->pixel(3, 2), (Rgb{7, 7, 7})) << "below the proportional image dst stays";
}

TEST(HostBitmap, BicubicScalingKeepsFlatAreasAndFillsOnlyTheTarget) {
  auto src = bitmap(3, 3);
  src->clear(0, 0, 2, 2, {80, 160, 240});
  auto dst = bitmap(8, 8);
  // Rectangles name their last pixel too, so 3x3 pixels grow to 6x6, ending at (7, 7). A flat
  // colour stays exact at these corners only if the filter weights still sum to one where the
  // kernel reaches past the source edge.
  hexaform::scaleBicubic(*src, {0, 0, 2, 2}, *dst, {2, 2, 7, 7});
  EXPECT_EQ(dst->pixel(2, 2), (Rgb{80, 160, 240}));
  EXPECT_EQ(dst->pixel(7, 7), (Rgb{80, 160, 240}));
  EXPECT_EQ(dst->pixel(1, 1), Rgb{});
}

TEST(HostBitmap, LayersAndChannelsBelongToTheirBitmap) {
  Bitmap plain;
  ASSERT_EQ(plain.init(2, 2, 24), IMAGERESULT_OK);
  EXPECT_EQ(plain.addLayer(MPB_GETLAYERS_IMAGE), nullptr) << "only multipass bitmaps have layers";

  Bitmap multipass;
  ASSERT_EQ(multipass.init(2, 2, 24), IMAGERESULT_OK);
  // This has to come before addLayer, which returns null on a plain bitmap.
  multipass.makeMultipass();
  Bitmap* image = multipass.addLayer(MPB_GETLAYERS_IMAGE);
  Bitmap* alpha = multipass.addLayer(MPB_GETLAYERS_ALPHA);
  ASSERT_TRUE(image && alpha);
  EXPECT_TRUE(image->isPart());
  EXPECT_EQ(alpha->depth(), 8);
  EXPECT_EQ(multipass.layers(MPB_GETLAYERS_IMAGE), std::vector<Bitmap*>{image});
  // The flags combine as a mask, so asking for both kinds returns the image layer and the alpha
  // layer together.
  EXPECT_EQ(multipass.layers(MPB_GETLAYERS_IMAGE | MPB_GETLAYERS_ALPHA).size(), 2u);
  EXPECT_EQ(multipass.property(BASEBITMAP_DATA_COLORMODE).asLong(), int32_t{COLORMODE_RGB});
  EXPECT_FALSE(
      multipass.setProperty(BASEBITMAP_DATA_COLORMODE, hexaform::Variant(int32_t{COLORMODE_GRAY})))
      << "the colour mode follows the depth";
}

TEST(HostBitmap, ATemporaryProfileTravelsWithTheSavedFile) {
  auto b = bitmap(2, 2);
  b->setTempProfile(&hexaform::ColorProfile::builtIn(COLORPROFILE_LINEAR_RGB));
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("hxf-profile-" + std::to_string(getpid()) + ".tif"))
                               .string();
  // Code 1100 is TIFF, matching the extension in the path; the reader looks for the profile in
  // that file.
  ASSERT_EQ(hexaform::writeImage(*b, path, *hexaform::codec::formatByCode(1100), false),
            IMAGERESULT_OK);
  auto in = OIIO::ImageInput::open(path);
  ASSERT_TRUE(in);
  const OIIO::ParamValue* icc = in->spec().find_attribute("ICCProfile");
  ASSERT_NE(icc, nullptr);
  hexaform::ColorProfile read;
  // For an array attribute, type().size() is the byte length of the whole array, which here is the
  // length of the profile.
  EXPECT_TRUE(read.openFromMemory(static_cast<const uint8_t*>(icc->data()), icc->type().size()));
  EXPECT_TRUE(read == hexaform::ColorProfile::builtIn(COLORPROFILE_LINEAR_RGB));
  // The icc pointer refers into the reader's spec, so the reader may go only after the profile has
  // been read from it.
  in.reset();
  std::filesystem::remove(path);
}

}  // namespace
