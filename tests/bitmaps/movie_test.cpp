// Movies: the layer's MovieLoader over stills and paged TIFF files, and the host's movie saver
// writing numbered stills.
#include <OpenImageIO/imageio.h>

#include "bitmap_probe.h"

namespace bitmap_tests {
namespace {

using hexaform::Rgb;

// A TIFF file of one page per grey value, 4 x 2 pixels each.
void writePagedTiff(const std::string& path, const std::vector<uint8_t>& greys) {
  // A failed assertion here leaves only this helper, and the calling test goes on with whatever
  // file was written.
  auto out = OIIO::ImageOutput::create("tiff");
  ASSERT_TRUE(out && out->supports("multiimage"));
  std::vector<OIIO::ImageSpec> specs(greys.size(), OIIO::ImageSpec(4, 2, 3, OIIO::TypeDesc::UINT8));
  // The TIFF writer is told all pages at once; this call also begins the first page, so only the
  // later ones are appended in the loop.
  ASSERT_TRUE(out->open(path, int(specs.size()), specs.data()));
  for (size_t i = 0; i < greys.size(); ++i) {
    if (i) {
      ASSERT_TRUE(out->open(path, specs[i], OIIO::ImageOutput::AppendSubimage));
    }
    std::vector<uint8_t> pixels(4 * 2 * 3, greys[i]);
    ASSERT_TRUE(out->write_image(OIIO::TypeDesc::UINT8, pixels.data()));
  }
  ASSERT_TRUE(out->close());
}

// The loader keeps the frame bitmap it returns: tests free the loader and never the frame, whose
// pointer must not be used after that.
class Movies : public BitmapProbeTest {
 protected:
  // Returns the loader even when opening fails as expected, so that the failed state can be
  // examined; the caller must free it in either case.
  void* openLoader(const std::string& path, int32 expected) {
    void* loader = call<void*()>("probe_movie_alloc");
    EXPECT_NE(loader, nullptr);
    EXPECT_EQ(call<int32(void*, const char*)>("probe_movie_open", loader, path.c_str()), expected);
    return loader;
  }
  void* read(void* loader, int32 frame, int32* result) {
    return call<void*(void*, int32, int32*)>("probe_movie_read", loader, frame, result);
  }
  int32 info(void* loader, double* fps) {
    return call<int32(void*, double*)>("probe_movie_info", loader, fps);
  }
  void freeLoader(void* loader) {
    EXPECT_EQ(call<void*(void*)>("probe_movie_free", loader), nullptr);
  }
  // Counts the reads the host has recorded so far. Only differences between two calls say
  // something about a single step.
  size_t reads() { return events("image-read").size(); }
};

TEST_F(Movies, APagedFileIsReadFrameByFrameAndTheHeldFrameIsNotReadAgain) {
  const std::string path = file("pages.tif");
  writePagedTiff(path, {10, 20, 30});
  void* loader = openLoader(path, IMAGERESULT_OK);
  double fps = -1;
  EXPECT_EQ(info(loader, &fps), 3);
  EXPECT_EQ(fps, 0.0) << "TIFF stores no frame rate";

  int32 result = 0;
  // Frames count from 0, so frame 2 is the third page, with grey 30; it is reached without reading
  // the earlier ones first.
  void* frame = read(loader, 2, &result);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(result, IMAGERESULT_OK);
  EXPECT_EQ(hostBitmap(frame).pixel(3, 1), (Rgb{30, 30, 30}));

  // Equal pointers would not prove that nothing was read, since all frames share one bitmap. Only
  // an unchanged event count shows it.
  const size_t before = reads();
  EXPECT_EQ(read(loader, 2, &result), frame);
  EXPECT_EQ(reads(), before) << "the held frame was asked of the loader again";

  // The bitmap that held grey 30 now holds 20. A caller who needs an earlier frame has to copy it
  // before the next read.
  EXPECT_EQ(read(loader, 1, &result), frame) << "frames are read into the one bitmap";
  EXPECT_EQ(hostBitmap(frame).pixel(0, 0), (Rgb{20, 20, 20}));
  freeLoader(loader);
}

TEST_F(Movies, ALoaderComesFromTheHostBookedToTheLoadersModule) {
  void* loader = call<void*()>("probe_movie_alloc");
  ASSERT_NE(loader, nullptr);
  // The memory record holds only the latest request, so it must be checked before anything else is
  // allocated.
  EXPECT_NE(host.memory().lastRequest().file.find("hxf_movieloader.cpp"), std::string::npos)
      << host.memory().lastRequest().file;
  EXPECT_TRUE(host.memory().lastRequest().clear);
  freeLoader(loader);
}

TEST_F(Movies, AFailedReadForgetsTheHeldFrame) {
  const std::string path = file("pages.tif");
  writePagedTiff(path, {10, 20});
  void* loader = openLoader(path, IMAGERESULT_OK);
  int32 result = 0;
  ASSERT_NE(read(loader, 1, &result), nullptr);
  // Only frames 0 and 1 exist. The failed read must also drop the note of which frame is held, or
  // the next request for frame 1 would be answered without reading.
  EXPECT_EQ(read(loader, 7, &result), nullptr);
  EXPECT_EQ(result, IMAGERESULT_PARAMERROR);
  const size_t before = reads();
  EXPECT_NE(read(loader, 1, &result), nullptr);
  EXPECT_EQ(reads(), before + 1) << "after a failure frame 1 is no longer held";
  freeLoader(loader);
}

TEST_F(Movies, AStillAnswersItsOneImageForEveryFrame) {
  void* bmp = newBitmap(3, 2);
  hostBitmap(bmp).clear(0, 0, 2, 1, {5, 6, 7});
  const std::string path = file("still.png");
  ASSERT_EQ(save(bmp, path, 1105), IMAGERESULT_OK);
  freeBitmap(bmp);

  void* loader = openLoader(path, IMAGERESULT_OK);
  double fps = -1;
  EXPECT_EQ(info(loader, &fps), 1);
  int32 result = 0;
  void* first = read(loader, 0, &result);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(hostBitmap(first).pixel(2, 1), (Rgb{5, 6, 7}));
  // Unlike a paged file, where an index past the end is a parameter error, a still accepts frame 9
  // and gives the same bitmap.
  EXPECT_EQ(read(loader, 9, &result), first);
  EXPECT_EQ(result, IMAGERESULT_OK);
  freeLoader(loader);
}

TEST_F(Movies, AMissingFileLeavesTheLoaderEmpty) {
  void* loader = openLoader(file("none.tif"), IMAGERESULT_NOTEXISTING);
  double fps = -1;
  EXPECT_EQ(info(loader, &fps), 0) << "a still count of 1 needs a successful open";
  int32 result = 0;
  EXPECT_EQ(read(loader, 0, &result), nullptr);
  EXPECT_NE(result, IMAGERESULT_OK) << "reading nothing is no success";
  freeLoader(loader);
}

TEST_F(Movies, CloseEndsTheReadingAndTheLoaderCanOpenAgain) {
  const std::string path = file("pages.tif");
  writePagedTiff(path, {10, 20});
  void* loader = openLoader(path, IMAGERESULT_OK);
  call<void(void*)>("probe_movie_close", loader);
  double fps = 0;
  // Without a movie the count follows the last result: 1 after a close, 0 after a failed open. A
  // count of 1 is therefore no promise of a frame, as the null from the read below shows.
  EXPECT_EQ(info(loader, &fps), 1) << "closed: no movie, last result success";
  int32 result = 0;
  EXPECT_EQ(read(loader, 0, &result), nullptr);
  // The same loader opens again after the close, and the count of 2 shows that it no longer
  // answers from the closed state.
  EXPECT_EQ(call<int32(void*, const char*)>("probe_movie_open", loader, path.c_str()),
            IMAGERESULT_OK);
  EXPECT_EQ(info(loader, &fps), 2);
  freeLoader(loader);
  // A loader held as a member releases its frame with its owner.
  EXPECT_EQ(call<int32(const char*)>("probe_movie_member", path.c_str()), IMAGERESULT_OK);
}

TEST_F(Movies, TheMovieSaverWritesNumberedStills) {
  const std::string path = file("clip.png");
  // Asks for three PNG frames of 5 x 4 pixels, whose greys are expected as 0, 40 and 80.
  EXPECT_EQ(call<int32(const char*, int32, int32, int32, int32)>("probe_movie_save", path.c_str(),
                                                                 1105, 3, 5, 4),
            IMAGERESULT_OK);
  for (int n = 0; n < 3; ++n) {
    void* frame = nullptr;
    // The number has four digits and goes between stem and extension: clip.png becomes
    // clip0000.png to clip0002.png. The fixed zeros here hold for fewer than ten frames.
    ASSERT_EQ(load(file("clip000" + std::to_string(n) + ".png"), &frame), IMAGERESULT_OK)
        << "frame " << n;
    const uint8_t grey = uint8_t(40 * n);
    EXPECT_EQ(hostBitmap(frame).pixel(4, 3), (Rgb{grey, grey, grey}));
    freeBitmap(frame);
  }
  EXPECT_FALSE(std::filesystem::exists(file("clip0003.png")));
  EXPECT_FALSE(std::filesystem::exists(path)) << "the name itself is no frame";
}

TEST_F(Movies, TheMovieSaverRefusesWhatItCannotWrite) {
  void* bmp = newBitmap(4, 4);
  void* other = newBitmap(5, 4);
  void* saver = call<void*()>("probe_movie_saver_alloc");
  // The bitmap given at opening sets the size that later frames must have, here 4 x 4.
  auto open = [&](const std::string& path, int32 format) {
    return call<int32(void*, const char*, void*, int32)>("probe_movie_saver_open", saver,
                                                         path.c_str(), bmp, format);
  };
  EXPECT_EQ(open(file("clip.xyz"), 4711), IMAGERESULT_WRONGTYPE);
  EXPECT_EQ(open(file("no/such/folder/clip.png"), 1105), IMAGERESULT_FILEERROR);
  // Two opens have failed on this saver by now, and neither may leave it half open.
  EXPECT_EQ(call<int32(void*, void*)>("probe_movie_write", saver, bmp), IMAGERESULT_PARAMERROR)
      << "writing before a successful open";
  ASSERT_EQ(open(file("clip.png"), 1105), IMAGERESULT_OK);
  EXPECT_EQ(call<int32(void*, void*)>("probe_movie_write", saver, other), IMAGERESULT_PARAMERROR)
      << "every frame has the size of the first";
  // A refused frame does not end the movie: the same saver still takes one of the right size.
  EXPECT_EQ(call<int32(void*, void*)>("probe_movie_write", saver, bmp), IMAGERESULT_OK);
  EXPECT_EQ(call<void*(void*)>("probe_movie_saver_free", saver), nullptr);
  freeBitmap(bmp);
  freeBitmap(other);
}

}  // namespace
}  // namespace bitmap_tests
