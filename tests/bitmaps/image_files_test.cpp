// Image files through the table: what is saved in a lossless format loads back pixel for
// pixel, and files that cannot be read or written give their documented results. Images inside
// a HyperFile behave as the files of their format.
#include <fstream>
#include <iterator>

#include "bitmap_probe.h"

namespace bitmap_tests {
namespace {

using hexaform::Rgb;

// A pattern in which every pixel differs from its neighbours in every component.
void paint(hexaform::Bitmap& bmp) {
  // Arithmetic wraps into 8 bits: pixel (8, 4) gets red 8 * 37 + 4 = 300, kept as 44, green 255 -
  // 116 = 139 and blue 423, kept as 167. Green follows the row alone, so exchanged rows show
  // there, while shifted columns show in red.
  for (int32 y = 0; y < bmp.height(); ++y)
    for (int32 x = 0; x < bmp.width(); ++x)
      bmp.setPixel(x, y, {uint8_t(x * 37 + y), uint8_t(255 - y * 29), uint8_t(x * y * 13 + 7)});
}

// The path's old content is replaced. Binary mode and the string's own length keep line ends and
// zero bytes as given, and the temporary stream closes at the end of the statement, so the file is
// complete on return.
void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class ImageFiles : public BitmapProbeTest {};

TEST_F(ImageFiles, LosslessFormatsKeepEveryPixel) {
  struct Case {
    int32 format;
    const char* name;
  } cases[] = {{1100, "a.tif"}, {1105, "a.png"}, {1106, "a.exr"}, {1101, "a.tga"}, {1102, "a.bmp"}};
  for (const Case& c : cases) {
    // Nine pixels of three bytes make a row of 27 bytes, which BMP pads to 28; a reader or writer
    // that forgot the padding would skew each following row.
    void* bmp = newBitmap(9, 5);
    paint(hostBitmap(bmp));
    ASSERT_EQ(save(bmp, file(c.name), c.format), IMAGERESULT_OK) << c.name;
    void* back = nullptr;
    // Starts at a value that is no answer, so the 0 expected below must have been stored by the
    // load.
    int32 ismovie = -1;
    void* loader = nullptr;
    ASSERT_EQ(load(file(c.name), &back, &ismovie, &loader), IMAGERESULT_OK) << c.name;
    EXPECT_EQ(ismovie, 0);
    // The loader handed back must be the very plugin registered for the format. Targa has no
    // signature at its start, so matching pixels alone would not tell which loader took the file.
    EXPECT_EQ(loader,
              call<void*(int32, int32)>("probe_find_plugin", c.format, PLUGINTYPE_BITMAPLOADER))
        << c.name << " was read by another loader";
    // The size is asserted first because the loop below reads 9 x 5 pixels whatever came back.
    ASSERT_EQ(hostBitmap(back).width(), 9);
    ASSERT_EQ(hostBitmap(back).height(), 5);
    for (int32 y = 0; y < 5; ++y)
      for (int32 x = 0; x < 9; ++x)
        ASSERT_EQ(hostBitmap(back).pixel(x, y), hostBitmap(bmp).pixel(x, y))
            << c.name << " at " << x << "," << y;
    freeBitmap(back);
    freeBitmap(bmp);
  }
}

TEST_F(ImageFiles, AlphaIsKeptWhenAskedForAndTheFormatTakesIt) {
  void* bmp = newBitmap(4, 3, 32);
  paint(hostBitmap(bmp));
  hexaform::Bitmap* alpha = hostBitmap(bmp).internalChannel();
  ASSERT_NE(alpha, nullptr);
  // Row 1 gets the alpha values 0, 60, 120 and 180; the last of these, at (3, 1), is the one
  // checked after loading.
  for (int32 x = 0; x < 4; ++x)
    alpha->setPixel(x, 1, {uint8_t(60 * x), uint8_t(60 * x), uint8_t(60 * x)});

  // Depth 32 is expected only where the flag is given and the format stores alpha. The same PNG
  // format without the flag, and BMP despite the flag, come back with 24 bits and still succeed.
  struct Case {
    int32 format;
    const char* name;
    int32 flags, depth;
  } cases[] = {{1105, "alpha.png", SAVEBIT_ALPHA, 32},
               {1100, "alpha.tif", SAVEBIT_ALPHA, 32},
               {1105, "flat.png", 0, 24},
               {1102, "alpha.bmp", SAVEBIT_ALPHA, 24}};
  for (const Case& c : cases) {
    ASSERT_EQ(save(bmp, file(c.name), c.format, c.flags), IMAGERESULT_OK) << c.name;
    void* back = nullptr;
    ASSERT_EQ(load(file(c.name), &back), IMAGERESULT_OK) << c.name;
    EXPECT_EQ(hostBitmap(back).depth(), c.depth) << c.name;
    if (c.depth == 32) {
      EXPECT_EQ(hostBitmap(back).alpha(3, 1), 180) << c.name;
    }
    // Colour must not be multiplied by alpha on the way. Blue at (3, 1) is 46; scaled by 180 / 255
    // it would be stored as 32 and come back as 45 at best. The 24-bit cases check that dropping
    // alpha does not blend the colour either.
    EXPECT_EQ(hostBitmap(back).pixel(3, 1), hostBitmap(bmp).pixel(3, 1))
        << c.name << ": colour under partial alpha";
    freeBitmap(back);
  }
  freeBitmap(bmp);
}

TEST_F(ImageFiles, JpegKeepsTheImageApproximately) {
  void* bmp = newBitmap(16, 16);
  // The corners are inclusive, so 0 to 15 fills the whole picture. A flat colour has no detail for
  // JPEG to lose, which leaves only the rounding of colour conversion and quantisation for the
  // tolerance of 4.
  hostBitmap(bmp).clear(0, 0, 15, 15, {200, 120, 40});
  ASSERT_EQ(save(bmp, file("a.jpg"), 1104), IMAGERESULT_OK);
  void* back = nullptr;
  ASSERT_EQ(load(file("a.jpg"), &back), IMAGERESULT_OK);
  Rgb c = hostBitmap(back).pixel(8, 8);
  EXPECT_NEAR(c.r, 200, 4);
  EXPECT_NEAR(c.g, 120, 4);
  EXPECT_NEAR(c.b, 40, 4);
  freeBitmap(back);
  freeBitmap(bmp);
}

TEST_F(ImageFiles, UnreadableFilesGiveTheirResultAndNoBitmap) {
  writeBytes(file("text.png"), "not an image at all");
  // The eight signature bytes, a chunk length and the name IHDR, then nothing. The explicit length
  // 16 is needed because the text contains zero bytes, at which a plain C string would end.
  writeBytes(file("cut.png"), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  writeBytes(file("empty.tif"), "");
  // A valid little-endian TIFF start whose directory offset is 0xFFFFFFFF, far past the end of the
  // 204 bytes.
  writeBytes(file("noise.tif"), std::string("II*\0", 4) + std::string(200, '\xff'));
  // The result depends on how far a file gets: without a known signature it is the wrong type,
  // with one but with broken content behind it the structure is at fault.
  struct Case {
    const char* name;
    int32 result;
  } cases[] = {{"missing.png", IMAGERESULT_NOTEXISTING},
               {"text.png", IMAGERESULT_WRONGTYPE},
               {"empty.tif", IMAGERESULT_WRONGTYPE},
               {"cut.png", IMAGERESULT_FILESTRUCTURE},
               {"noise.tif", IMAGERESULT_FILESTRUCTURE}};
  for (const Case& c : cases) {
    // A non-null start value, never followed, proves that a failed load stores null itself; a
    // caller can then test the pointer alone.
    void* bmp = reinterpret_cast<void*>(1);
    EXPECT_EQ(load(file(c.name), &bmp), c.result) << c.name;
    EXPECT_EQ(bmp, nullptr) << c.name;
  }
}

TEST_F(ImageFiles, UnwritablePlacesAndUnknownFormatsAreRefused) {
  void* bmp = newBitmap(2, 2);
  EXPECT_EQ(save(bmp, file("no/such/folder/a.png"), 1105), IMAGERESULT_FILEERROR);
  // An unknown format must be refused before the file is created, as the next check shows.
  EXPECT_EQ(save(bmp, file("a.xyz"), 4711), IMAGERESULT_WRONGTYPE);
  EXPECT_FALSE(std::filesystem::exists(file("a.xyz")));
  // Allocated but never given a size, so there are no pixels to save.
  void* empty = call<void*()>("probe_alloc");
  EXPECT_EQ(save(empty, file("empty.png"), 1105), IMAGERESULT_PARAMERROR);
  freeBitmap(empty);
  freeBitmap(bmp);
}

class ImagesInAStream : public BitmapProbeTest {
 protected:
  // Both helpers use the one file s.hf, so a stream call must come before unstream, and each new
  // one replaces the image of the last.
  int32 stream(void* bmp, int32 format, int32 bits) {
    return call<int32(const char*, void*, int32, int32)>("probe_stream_image", file("s.hf").c_str(),
                                                         bmp, format, bits);
  }
  int32 unstream(void* bmp, int32* after) {
    return call<int32(const char*, void*, int32*)>("probe_unstream_image", file("s.hf").c_str(),
                                                   bmp, after);
  }
};

TEST_F(ImagesInAStream, ReadBackAsTheFileOfTheirFormatWouldLoad) {
  void* bmp = newBitmap(6, 4, 32);
  paint(hostBitmap(bmp));
  hostBitmap(bmp).internalChannel()->setPixel(5, 3, {90, 90, 90});
  struct Case {
    int32 format, bits, depth;
    const char* name;
    bool lossless;
  } cases[] = {{1105, SAVEBIT_ALPHA, 32, "a.png", true},
               {1100, 0, 24, "a.tif", true},
               {1104, SAVEBIT_ALPHA, 24, "a.jpg", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(stream(bmp, c.format, c.bits), FILEERROR_NONE);
    // Begins as 1 x 1 so that size and depth can only come from the stream.
    void* back = newBitmap(1, 1);
    int32 after = 0;
    EXPECT_EQ(unstream(back, &after), FILEERROR_NONE);
    // Reading the right value behind the image shows that the reader stopped exactly at the
    // image's end.
    EXPECT_EQ(after, 8) << "the value after the image";
    void* loaded = nullptr;
    EXPECT_EQ(save(bmp, file(c.name), c.format, c.bits), IMAGERESULT_OK);
    EXPECT_EQ(load(file(c.name), &loaded), IMAGERESULT_OK);
    // The streamed image is held against a file saved with the same format and flags. This also
    // checks JPEG exactly: both copies carry the same loss, though neither need equal the source.
    const hexaform::Bitmap& streamed = hostBitmap(back);
    EXPECT_EQ(streamed.depth(), c.depth);
    // Pixels are compared only when both images exist in the expected size; otherwise the else
    // branch reports the failure and the remaining cases still run.
    if (loaded && streamed.width() == 6 && streamed.height() == 4) {
      for (int32 y = 0; y < 4; ++y)
        for (int32 x = 0; x < 6; ++x) {
          EXPECT_EQ(streamed.pixel(x, y), hostBitmap(loaded).pixel(x, y)) << x << "," << y;
          EXPECT_EQ(streamed.alpha(x, y), hostBitmap(loaded).alpha(x, y)) << x << "," << y;
          if (c.lossless) {
            EXPECT_EQ(streamed.pixel(x, y), hostBitmap(bmp).pixel(x, y));
          }
        }
      if (c.depth == 32) {
        EXPECT_EQ(streamed.alpha(5, 3), 90);
      }
    } else {
      ADD_FAILURE() << "read back as " << streamed.width() << " x " << streamed.height();
    }
    freeBitmap(loaded);
    freeBitmap(back);
  }
  freeBitmap(bmp);
}

TEST_F(ImagesInAStream, AReaderPassesOverAnImageByItsHeader) {
  void* bmp = newBitmap(3, 3);
  ASSERT_EQ(stream(bmp, 1105, 0), FILEERROR_NONE);
  int32 after = 0;
  // The skip returns the kind of value it passed; the number behind the image is found only if the
  // stored length was right.
  EXPECT_EQ(call<int32(const char*, int32*)>("probe_skip_image", file("s.hf").c_str(), &after),
            HYPERFILEVALUE_IMAGE);
  EXPECT_EQ(after, 8);
  freeBitmap(bmp);
}

TEST_F(ImagesInAStream, WhatCannotBeAnImageFailsTheStreamAndLeavesTheBitmap) {
  void* bmp = newBitmap(3, 3);
  EXPECT_EQ(stream(bmp, 4242, 0), FILEERROR_INVALID) << "no such format";
  void* empty = call<void*()>("probe_alloc");
  EXPECT_EQ(stream(empty, 1105, 0), FILEERROR_INVALID) << "a bitmap without pixels";
  freeBitmap(empty);

  // The image's own bytes damaged: the PNG signature after the kind, length and format code.
  ASSERT_EQ(stream(bmp, 1105, 0), FILEERROR_NONE);
  std::ifstream in(file("s.hf"), std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // The sum is 30, where the signature's first byte 0x89 stands, so the letters PNG are at 31 to
  // 33. The assertion below stops the test if the layout changes, before a wrong byte is damaged.
  const size_t image = 12 + 5 + 1 + 8 + 4;  // header, the long before, kind, length, format
  ASSERT_EQ(bytes.substr(image + 1, 3), "PNG");
  bytes[image + 1] = 'X';
  writeBytes(file("s.hf"), bytes);
  void* back = newBitmap(2, 2);
  // A marked pixel in a bitmap of another size shows whether the failed read touched either the
  // size or the content.
  hostBitmap(back).setPixel(1, 1, {1, 2, 3});
  int32 after = 0;
  EXPECT_EQ(unstream(back, &after), FILEERROR_WRONG_VALUE);
  EXPECT_EQ(hostBitmap(back).width(), 2);
  EXPECT_EQ(hostBitmap(back).pixel(1, 1), (Rgb{1, 2, 3}));
  freeBitmap(back);
  freeBitmap(bmp);
}

}  // namespace
}  // namespace bitmap_tests
