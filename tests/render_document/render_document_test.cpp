// Rendering a document through the table, with the arguments in the host's order.
#include <filesystem>
#include <fstream>

#include "host_fixture.h"
#include "image/bitmap.h"
#include "image/image_files.h"
#include "library.h"
#include "scene/scene_file.h"

// Drives a small probe library that renders the host's active document through the function table,
// and checks what comes back: the progress hook's calls, the files, the bitmap and the journal's
// render events. The fixture hands the probe the table, opens the demo scene and keeps each bitmap
// until it is torn down. BaseBitmap stays an incomplete type here; its pointers are only passed
// on, or cast to the host's own bitmap for reading.
class BaseBitmap;

namespace {

namespace fs = std::filesystem;

class RenderDocumentTest : public testing_support::HostTest {
 protected:
  RenderDocumentTest()
      : probe(RENDER_PROBE),
        table(host.table()),
        out(fs::temp_directory_path() / ("hexaform-render-doc-" + std::to_string(getpid()))) {
    // Has to come before any other probe call that renders or stops: it also makes the thread
    // object that those calls dereference.
    probe.get<int32(void*)>("probe_init")(&table);
    auto read = hexaform::scene::loadScene(std::string(HEXAFORM_SOURCE_DIR) + "/examples/demo.hxf");
    EXPECT_TRUE(read.document) << read.error;
    host.documents().open(std::move(read.document));
    fs::remove_all(out);
  }
  ~RenderDocumentTest() override {
    // The base fixture is destroyed after this body, so the host is still there when the probe
    // frees its bitmaps and its thread object.
    for (BaseBitmap* b : bitmaps) probe.get<void(BaseBitmap*)>("probe_free_bitmap")(b);
    probe.get<void()>("probe_exit")();
    fs::remove_all(out);
  }

  // The frames from and to are counted at 25 per second: the probe turns 2 into the time 2/25 s.
  // The data pointer is what the progress hook receives.
  int32 render(int w, int h, int mode, int from, int to, const std::string& path,
               void* data = nullptr) {
    BaseBitmap* bitmap = nullptr;
    int32 result =
        probe.get<int32(int32, int32, int32, int32, int32, const char*, void*, BaseBitmap**)>(
            "probe_render")(w, h, mode, from, to, path.c_str(), data, &bitmap);
    // Kept whatever the result, so the bitmap of a refused or stopped render is freed too.
    bitmaps.push_back(bitmap);
    return result;
  }
  // Needs an earlier render call, as back() on an empty list is undefined.
  const hexaform::Bitmap& lastBitmap() const {
    return *reinterpret_cast<const hexaform::Bitmap*>(bitmaps.back());
  }
  // The probe clears its log at the start of each render, so this shows the latest one only.
  std::vector<double> progress() {
    std::vector<double> seen;
    for (int32 i = 0, n = probe.get<int32()>("probe_hook_calls")(); i < n; ++i)
      seen.push_back(probe.get<double(int32)>("probe_hook_progress")(i));
    return seen;
  }

  testing_support::Library probe;
  HxfTable table;
  fs::path out;
  std::vector<BaseBitmap*> bitmaps;
};

TEST_F(RenderDocumentTest, TheHookGetsTheCallersDataAndProgressRunsToTheEnd) {
  int marker = 0;
  ASSERT_EQ(render(64, 36, 0, 0, 0, (out / "shot.png").string(), &marker), RENDERRESULT_OK);
  EXPECT_EQ(probe.get<void*()>("probe_hook_data")(), &marker);
  auto seen = progress();
  ASSERT_FALSE(seen.empty());
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_DOUBLE_EQ(seen.back(), 1.0);
}

TEST_F(RenderDocumentTest, EachFrameOfTheRangeIsAFileAndTheBitmapHoldsTheLastPicture) {
  ASSERT_EQ(render(64, 36, 0, 0, 2, (out / "shot.png").string()), RENDERRESULT_OK);
  for (const char* file : {"shot0000.png", "shot0001.png", "shot0002.png"})
    EXPECT_TRUE(fs::exists(out / file)) << file;
  // The bitmap is the picture of the last frame, pixel for pixel as its file holds it.
  const hexaform::Bitmap& picture = lastBitmap();
  hexaform::Bitmap written;
  ASSERT_EQ(hexaform::readImage((out / "shot0002.png").string(), 0, written), IMAGERESULT_OK);
  ASSERT_EQ(picture.width(), 64);
  ASSERT_EQ(picture.height(), 36);
  ASSERT_EQ(written.width(), 64);
  ASSERT_EQ(written.height(), 36);
  // Differences are summed over the 64 x 36 = 2304 pixels and checked once, so a wrong picture
  // gives one failure instead of thousands. More than 230 pixels must be lit.
  int differing = 0, lit = 0;
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 64; ++x) {
      const hexaform::Rgb p = picture.pixel(x, y), f = written.pixel(x, y);
      differing += p.r != f.r || p.g != f.g || p.b != f.b;
      lit += p.r + p.g + p.b > 0;
    }
  EXPECT_EQ(differing, 0);
  // Not a blank picture: the demo's objects cover a good part of the view.
  EXPECT_GT(lit, 64 * 36 / 10);

  auto renders = events("render");
  ASSERT_EQ(renders.size(), 1u);
  EXPECT_EQ(renders[0].fields["frames"], nlohmann::json({0, 1, 2}));
  EXPECT_EQ(renders[0].fields["files"].size(), 3u);
  EXPECT_EQ(renders[0].fields["path"], (out / "shot.png").string());
}

TEST_F(RenderDocumentTest, AThreadAskedToStopEndsTheRenderEarly) {
  // Set before the render starts, so the thread's break test answers true from the first time it
  // is asked and not even frame 0 gets its file.
  probe.get<void(Bool)>("probe_stop_renders")(true);
  EXPECT_EQ(render(64, 36, 0, 0, 5, (out / "shot.png").string()), RENDERRESULT_USERBREAK);
  EXPECT_FALSE(fs::exists(out / "shot0000.png"));
}

TEST_F(RenderDocumentTest, BadSettingsAreRefusedWithAMessageAndNoCrash) {
  fs::create_directories(out);
  // A plain file of this name makes it impossible to create the folder "file/sub" beneath it,
  // which the last case asks for.
  std::ofstream(out / "file") << "in the way";
  struct Case {
    const char* name;
    int width, height;
    std::string path;
  };
  const Case cases[] = {
      {"zero width", 0, 36, (out / "a.png").string()},
      {"negative height", 64, -5, (out / "a.png").string()},
      {"absurd size", 100000, 100000, (out / "a.png").string()},
      {"folder that cannot be made", 64, 36, (out / "file" / "sub" / "a.png").string()},
  };
  int failed = 0;
  for (const auto& c : cases) {
    // Emptied for each case so that exactly one render event is expected below. The run report's
    // count of failures is not reset and climbs from 1 to 4.
    host.journal().clear();
    EXPECT_EQ(render(c.width, c.height, 0, 0, 0, c.path), RENDERRESULT_FAILED) << c.name;
    auto records = events("render");
    ASSERT_EQ(records.size(), 1u) << c.name;
    EXPECT_NE(records[0].fields["message"], "") << c.name;
    EXPECT_EQ(host.runReport().counts().failed, ++failed) << c.name;
  }
}

}  // namespace
