// The layer's bitmap family as a plug-in uses it: allocation and release, the whole-bitmap
// clear, the colour mode, the defaults of image-format plug-ins and BmSave's resolution limit.
#include "bitmap_probe.h"
#include "table/image_formats.h"

namespace bitmap_tests {
namespace {

using hexaform::Rgb;

class BitmapLayer : public BitmapProbeTest {};

TEST_F(BitmapLayer, FreeReleasesTheHostBitmapAndEmptiesThePointer) {
  // The live count is shared by the whole process, so the test compares with the count at its
  // start rather than with zero.
  const int64_t before = hexaform::Bitmap::liveCount();
  void* bmp = newBitmap(4, 4);
  EXPECT_EQ(hexaform::Bitmap::liveCount(), before + 1);
  // The helper also checks that the layer has set the pointer to null.
  freeBitmap(bmp);
  EXPECT_EQ(hexaform::Bitmap::liveCount(), before);
  freeBitmap(nullptr);  // the host's release takes null too
}

TEST_F(BitmapLayer, AChannelIsNotFreedApartFromItsBitmap) {
  void* bmp = newBitmap(3, 3);
  void* channel = call<void*(void*, Bool)>("probe_add_channel", bmp, false);
  ASSERT_NE(channel, nullptr);
  // The helper expects null here too: the caller's pointer is emptied although the channel lives
  // on in its bitmap.
  freeBitmap(channel);
  EXPECT_EQ(events("error").size(), 1u) << "freeing a channel alone is reported";
  EXPECT_EQ(call<int32(void*)>("probe_channel_count", bmp), 1) << "the channel stays";
  freeBitmap(bmp);  // and goes with its bitmap: the fixture finds no bitmap left
}

TEST_F(BitmapLayer, InitRefusesSizesAndDepthsOutOfRange) {
  struct Case {
    int32 w, h, depth, result;
  } cases[] = {{0, 4, 24, IMAGERESULT_PARAMERROR},
               {4, -1, 24, IMAGERESULT_PARAMERROR},
               {4, 4, 16, IMAGERESULT_PARAMERROR},
               {4, 4, 8, IMAGERESULT_OK},
               {4, 4, 32, IMAGERESULT_OK},
               {1, 1, 24, IMAGERESULT_OK},
               {100000, 100000, 24, IMAGERESULT_OUTOFMEMORY}};
  // One bitmap goes through all the cases, so a refused Init must leave it fit for the next one,
  // and a successful Init must allow another size and depth.
  void* bmp = call<void*()>("probe_alloc");
  // In the last case both sides are acceptable, but 100000 x 100000 pixels of 3 bytes come to
  // 30,000,000,000 bytes. That must be answered as lack of memory, not as a wrong parameter or a
  // size wrapped to 32 bits.
  for (const Case& c : cases)
    EXPECT_EQ(call<int32(void*, int32, int32, int32)>("probe_init_size", bmp, c.w, c.h, c.depth),
              c.result)
        << c.w << " x " << c.h << " at " << c.depth;
  freeBitmap(bmp);
}

TEST_F(BitmapLayer, ClearFillsEveryPixelOfTheBitmap) {
  // A single pixel, a wide and a tall bitmap: swapped sides would show, and so would wrong row
  // lengths, as a row of 7 pixels has 21 bytes, no multiple of four.
  for (auto [w, h] : {std::pair{1, 1}, {7, 3}, {2, 9}}) {
    void* bmp = newBitmap(w, h);
    // The first and last pixel get another colour beforehand, so a clear that stops short at
    // either end is noticed. In the 1 x 1 bitmap they are the same pixel.
    hostBitmap(bmp).setPixel(0, 0, {1, 2, 3});
    hostBitmap(bmp).setPixel(w - 1, h - 1, {1, 2, 3});
    call<void(void*, int32, int32, int32)>("probe_clear", bmp, 200, 100, 50);
    // The assertion leaves the test at the first wrong pixel instead of reporting each one. The
    // bitmap is then not freed, so the fixture reports it as well.
    for (int32 y = 0; y < h; ++y)
      for (int32 x = 0; x < w; ++x)
        ASSERT_EQ(hostBitmap(bmp).pixel(x, y), (Rgb{200, 100, 50}))
            << "pixel " << x << "," << y << " of " << w << " x " << h;
    freeBitmap(bmp);
  }
}

TEST_F(BitmapLayer, ClearClampsComponentsToTheirRange) {
  void* bmp = newBitmap(2, 2);
  // 300 becomes 255 and -5 becomes 0. Cut to a byte they would have been 44 and 251.
  call<void(void*, int32, int32, int32)>("probe_clear", bmp, 300, -5, 255);
  EXPECT_EQ(hostBitmap(bmp).pixel(1, 1), (Rgb{255, 0, 255}));
  freeBitmap(bmp);
}

TEST_F(BitmapLayer, ColorModeFollowsTheDepth) {
  for (auto [depth, mode] :
       {std::pair{8, COLORMODE_GRAY}, {24, COLORMODE_RGB}, {32, COLORMODE_ARGB}}) {
    void* bmp = newBitmap(2, 2, depth);
    EXPECT_EQ(call<int32(void*)>("probe_color_mode", bmp), mode) << "depth " << depth;
    freeBitmap(bmp);
  }
}

class SaverPlugins : public BitmapProbeTest {
 protected:
  // An ASSERT cannot be used in a function that returns a value, so a missing saver is reported
  // here and the null still goes to the caller.
  void* saver(int32 format) {
    void* p = call<void*(int32, int32)>("probe_find_plugin", format, PLUGINTYPE_BITMAPSAVER);
    EXPECT_NE(p, nullptr) << "no saver " << format;
    return p;
  }
  // Goes to the saver plug-in's own BmSave, unlike the fixture's save, which starts from the
  // bitmap and gives the format as a number.
  int32 bmSave(void* plugin, const std::string& path, void* bmp, int32 flags = 0) {
    return call<int32(void*, const char*, void*, int32)>("probe_bm_save", plugin, path.c_str(), bmp,
                                                         flags);
  }
};

// PNG has no limit of its own, so the layer's 32000 applies; JPEG answers its own 65500.
TEST_F(SaverPlugins, BmSaveRefusesImagesBeyondTheSaversResolution) {
  // Width and height are each tried just over 32000 for PNG. JPEG takes the same 32001, which lies
  // below its 65500.
  struct Case {
    int32 format, w, h, result;
  } cases[] = {{1105, 32000, 1, IMAGERESULT_OK},
               {1105, 32001, 1, IMAGERESULT_PARAMERROR},
               {1105, 1, 32001, IMAGERESULT_PARAMERROR},
               {1104, 32001, 1, IMAGERESULT_OK}};
  for (const Case& c : cases) {
    // The name is made of format and width only. These differ from case to case, so a refused
    // image cannot be mistaken for the file of an earlier one; a new case must keep that so.
    const std::string path = file("wide" + std::to_string(c.format) + "-" + std::to_string(c.w));
    void* bmp = newBitmap(c.w, c.h);
    EXPECT_EQ(bmSave(saver(c.format), path, bmp), c.result)
        << c.format << " " << c.w << " x " << c.h;
    EXPECT_EQ(std::filesystem::exists(path), c.result == IMAGERESULT_OK)
        << "a refused image must not be written";
    freeBitmap(bmp);
  }
}

TEST_F(SaverPlugins, SaversWithoutFrameByFrameWritingAnswerNotSupported) {
  void* bmp = newBitmap(2, 2);
  // The probe goes on to write and close even when the open fails, so one call yields both
  // answers: the open's as its result, the write's in here.
  int32 written = 0;
  const std::string path = file("stream.png");
  EXPECT_EQ(call<int32(void*, const char*, void*, int32*)>("probe_bm_stream", saver(1105),
                                                           path.c_str(), bmp, &written),
            IMAGERESULT_NOTSUPPORTED);
  EXPECT_EQ(written, IMAGERESULT_NOTSUPPORTED);
  EXPECT_FALSE(std::filesystem::exists(path));
  freeBitmap(bmp);
}

TEST_F(SaverPlugins, LoadersWithoutAnimatedReadingAnswerNotExisting) {
  void* png = call<void*(int32, int32)>("probe_find_plugin", 1105, PLUGINTYPE_BITMAPLOADER);
  void* tiff = call<void*(int32, int32)>("probe_find_plugin", 1100, PLUGINTYPE_BITMAPLOADER);
  ASSERT_NE(png, nullptr);
  ASSERT_NE(tiff, nullptr);
  // PNG has no entry for animated reading, so the layer gives the answer itself.
  EXPECT_EQ(call<int32(void*, int32, void*)>("probe_bm_load_animated", png, BITMAPLOADERACTION_INIT,
                                             nullptr),
            IMAGERESULT_NOTEXISTING);
  // TIFF has the entry: it answers for itself (here: no file to read).
  EXPECT_EQ(call<int32(void*, int32, void*)>("probe_bm_load_animated", tiff,
                                             BITMAPLOADERACTION_FREE, nullptr),
            IMAGERESULT_OK);
  EXPECT_EQ(call<int32(void*)>("probe_bm_get_saver", png), 1105);
}

TEST_F(SaverPlugins, DetailsAreThePluginsFlagsAndName) {
  // Start values unlike the expected ones, so a call that fills in nothing fails the test.
  int32 flags = -1;
  char name[64] = {};
  call<void(void*, int32*, char*, int32)>("probe_bm_details", saver(1106), &flags, name,
                                          int32(sizeof name));
  EXPECT_STREQ(name, "OpenEXR");
  EXPECT_EQ(flags, hexaform::kTakesAlpha);
  EXPECT_EQ(call<void*(int32, int32)>("probe_find_plugin", 4711, PLUGINTYPE_BITMAPSAVER), nullptr);
}

TEST_F(BitmapLayer, ALinkAnswersNullOnceItsBitmapIsFreed) {
  // Receives what the link gave while the bitmap lived. By the time it is checked that bitmap is
  // gone, so it may be compared with null but not followed.
  void* alive = nullptr;
  EXPECT_EQ(call<void*(int32, int32, void**)>("probe_link_after_free", 3, 3, &alive), nullptr);
  EXPECT_NE(alive, nullptr);
}

TEST_F(BitmapLayer, GetLayersCountsEveryLayerOfTheKindAndWritesNoMoreThanAsked) {
  void* list[3] = {nullptr, nullptr, reinterpret_cast<void*>(7)};
  Bool isMultipass = false;
  // The probe makes two image layers and one alpha layer and allows one entry: the count is 2, yet
  // only the first place is filled. The probe answers -2 if its Free leaves the pointer set, so
  // the 2 covers that as well. The layer in the list is already freed, so only its pointer is
  // looked at.
  EXPECT_EQ(call<int32(int32, void**, Bool*)>("probe_multipass_layers", 1, list, &isMultipass), 2);
  EXPECT_TRUE(isMultipass);
  EXPECT_NE(list[0], nullptr);
  EXPECT_EQ(list[1], nullptr) << "written beyond max";
}

TEST_F(BitmapLayer, AResourceBitmapIsReadyWhenItsIconLiesInsideItsBitmap) {
  hexaform::Bitmap sheet;
  ASSERT_EQ(sheet.init(32, 16, 24), IMAGERESULT_OK);
  // 16 + 16 = 32 ends exactly at the sheet's right edge, which still counts as inside.
  HxfIconData inside{reinterpret_cast<HxfBitmap*>(&sheet), 16, 0, 16, 16};
  // 24 + 16 = 40 reaches past the sheet's width of 32.
  HxfIconData outside{reinterpret_cast<HxfBitmap*>(&sheet), 24, 0, 16, 16};
  HxfIconData none{nullptr, 0, 0, 16, 16};
  host.registry().add(5001, REGISTRYTYPE_ICON, &inside);
  host.registry().add(5002, REGISTRYTYPE_ICON, &outside);
  host.registry().add(5003, REGISTRYTYPE_ICON, &none);
  EXPECT_TRUE(call<Bool(int32)>("probe_init_resource_bitmap", 5001));
  EXPECT_FALSE(call<Bool(int32)>("probe_init_resource_bitmap", 5002));
  EXPECT_FALSE(call<Bool(int32)>("probe_init_resource_bitmap", 5003)) << "an icon without bitmap";
  EXPECT_FALSE(call<Bool(int32)>("probe_init_resource_bitmap", 5004)) << "no such icon";
}

TEST_F(BitmapLayer, ProfilesSurviveTheTripThroughMemory) {
  // The probe also requires every profile but sRGB to differ from sRGB after the trip, so a
  // comparison that calls everything equal would not pass.
  for (int32 which :
       {COLORPROFILE_SRGB, COLORPROFILE_LINEAR_RGB, COLORPROFILE_SGRAY, COLORPROFILE_LINEAR_GRAY})
    EXPECT_TRUE(call<Bool(int32)>("probe_profile_round_trip", which)) << "profile " << which;
}

TEST_F(BitmapLayer, ConversionsApplyTheTransferAndTheChannelLayout) {
  struct Case {
    int32 srcMode;
    Bool srcLinear;
    int32 dstMode;
    Bool dstLinear;
    std::vector<UChar> src, expected;
  } cases[] = {
      {COLORMODE_RGB, false, COLORMODE_RGB, true, {0, 128, 255}, {0, 55, 255}},
      {COLORMODE_RGB, true, COLORMODE_RGB, false, {0, 55, 255}, {0, 128, 255}},
      {COLORMODE_GRAY, false, COLORMODE_RGB, false, {77}, {77, 77, 77}},
      {COLORMODE_RGB, false, COLORMODE_GRAY, false, {255, 255, 255}, {255}},
      {COLORMODE_ARGB, false, COLORMODE_ARGB, false, {9, 1, 2, 3}, {9, 1, 2, 3}},
  };
  // The sRGB value 128 is about 0.502 of full scale, which is 0.216 in linear light, and 0.216 *
  // 255 gives 55; the second case goes back the same way. 0 and 255 stay put in both. Grey spreads
  // to three equal components, and the last case keeps the leading alpha byte in its place.
  for (const Case& c : cases) {
    // Filled with a value that no case expects. The probe converts nothing if the transform cannot
    // be prepared, and the untouched bytes then fail the comparison.
    std::vector<UChar> out(c.expected.size(), 0xAA);
    call<void(int32, Bool, int32, Bool, const UChar*, UChar*, int32)>(
        "probe_convert", c.srcMode, c.srcLinear, c.dstMode, c.dstLinear, c.src.data(), out.data(),
        1);
    EXPECT_EQ(out, c.expected) << c.srcMode << " -> " << c.dstMode;
  }
}

}  // namespace
}  // namespace bitmap_tests
