// The folders of views as the tool finds them, the calibration pattern, the wobble preview, and
// the tool as a user runs it.
#include <OpenImageIO/imagebufalgo.h>
#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "views/interlace.h"
#include "views/pattern.h"
#include "views/wobble.h"
#include "views/wobble_order.h"

namespace hexaform::views {
namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder of its own, named from the process id and the test's name, so
// tests running at the same time in separate processes do not touch each other's files. The
// helpers fill it with camera folders, and run starts the real tool on it.
class ViewFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    out = fs::temp_directory_path() /
          ("hexaform-views-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Only clears the path and does not create it: the folder first comes into being when
    // writeView makes a camera folder inside it.
    fs::remove_all(out);
  }
  void TearDown() override { fs::remove_all(out); }

  // Camera c's view of a frame: a grey of its own, so the views can be told apart.
  void writeView(int camera, const std::string& name, int width = 16, int height = 8) {
    // The fixed "cam00" prefix gives three digits only for cameras 1 to 9.
    fs::create_directories(out / ("cam00" + std::to_string(camera)));
    OIIO::ImageBuf view(OIIO::ImageSpec(width, height, 3, OIIO::TypeDesc::UINT8));
    // Camera 3 is 0.3 and camera 8 is 0.8, so a pixel read back tells which camera it came from,
    // even after rounding to eight bits.
    const float grey = camera / 10.0f;
    OIIO::ImageBufAlgo::fill(view, {grey, grey, grey});
    // A failed ASSERT here returns from writeView only; the calling test is marked as failed but
    // runs on.
    ASSERT_TRUE(view.write((out / ("cam00" + std::to_string(camera)) / name).string()));
  }
  void writeFrame(const std::string& name) {
    for (int camera = 1; camera <= 8; ++camera) writeView(camera, name);
  }
  // Returns the raw status of std::system, not the exit code: zero means success, and any other
  // value needs WIFEXITED and WEXITSTATUS to be read. The shell splits the arguments, so paths
  // with spaces would break apart.
  int run(const std::string& arguments) {
    return std::system((std::string(VIEWS_TOOL) + " " + arguments + " >/dev/null 2>&1").c_str());
  }

  fs::path out;
};

TEST_F(ViewFolder, AFrameThatLacksAViewIsReportedAndLeftOut) {
  writeFrame("demo0000.png");
  for (int camera : {1, 2, 4, 5, 6, 8}) writeView(camera, "demo0001.png");
  writeFrame("demo0002.png");
  std::vector<std::string> missing;
  const std::vector<Frame> frames = findFrames(out, 8, missing);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].name, "demo0000.png");
  EXPECT_EQ(frames[1].name, "demo0002.png");
  // The views count from zero while the folders count from one, so index 2 is cam003.
  EXPECT_EQ(frames[1].views[2], out / "cam003" / "demo0002.png");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0], "demo0001.png: no cam003, cam007");
}

TEST_F(ViewFolder, TheToolWritesOnePanelImagePerCompleteFrameAndFailsOnAnIncompleteOne) {
  writeFrame("demo0000.png");
  writeFrame("demo0001.png");
  const fs::path panel = out / "panel.json";
  fs::create_directories(out);
  // The temporary stream closes at the end of the statement, so the panel file is complete on disk
  // before the tool reads it.
  std::ofstream(panel) << R"({"width": 40, "height": 20, "pitch": 4, "slant": [1, 6]})";
  ASSERT_EQ(run("interlace " + out.string() + " --panel " + panel.string()), 0);
  for (const char* name : {"demo0000.png", "demo0001.png"}) {
    auto in = OIIO::ImageInput::open((out / "panel" / name).string());
    ASSERT_TRUE(in) << name;
    // The views are 16 by 8, so 40 by 20 can only come from the panel description.
    EXPECT_EQ(in->spec().width, 40);
    EXPECT_EQ(in->spec().height, 20);
  }
  int leftovers = 0;
  for (const auto& entry : fs::directory_iterator(out / "panel"))
    leftovers += entry.path().filename().string()[0] == '.';
  EXPECT_EQ(leftovers, 0) << "no temporary file stays behind";

  fs::remove(out / "cam005" / "demo0001.png");
  // The first run's images must go, or the checks below would find them instead of what the second
  // run writes.
  fs::remove_all(out / "panel");
  // One incomplete frame makes the whole run fail, yet the complete frame is still written.
  EXPECT_NE(run("interlace " + out.string() + " --panel " + panel.string()), 0);
  EXPECT_TRUE(fs::exists(out / "panel" / "demo0000.png"));
  EXPECT_FALSE(fs::exists(out / "panel" / "demo0001.png"));
  EXPECT_NE(run("interlace " + out.string() + " --panel " + (out / "none.json").string()), 0);
}

TEST_F(ViewFolder, TheWobbleStepsThroughTheViewsAndBack) {
  // Neither end is repeated, so the loop plays smoothly: 8 views give 2 * 8 - 2 = 14 pictures.
  EXPECT_EQ(wobbleOrder(8), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1}));
  writeFrame("demo0007.png");
  ASSERT_EQ(run("wobble " + out.string() + " --frame 7"), 0);
  auto in = OIIO::ImageInput::open((out / "wobbledemo0007.gif").string());
  ASSERT_TRUE(in);
  std::vector<float> greys;
  // seek_subimage fails past the last picture, which ends the loop, so the size of greys is the
  // number of pictures in the file.
  for (int subimage = 0; in->seek_subimage(subimage, 0); ++subimage) {
    std::vector<float> pixels(std::size_t(in->spec().width) * in->spec().height *
                              in->spec().nchannels);
    ASSERT_TRUE(
        in->read_image(subimage, 0, 0, in->spec().nchannels, OIIO::TypeDesc::FLOAT, pixels.data()));
    greys.push_back(pixels[0]);
  }
  ASSERT_EQ(greys.size(), 14u);
  // Picture 8 shows view 6, which is camera 7, so about 0.7 is expected. Neighbouring cameras
  // differ by 0.1, so the tolerance of 0.02 absorbs rounding without confusing two views.
  for (std::size_t i = 0; i < greys.size(); ++i)
    EXPECT_NEAR(greys[i], (wobbleOrder(8)[i] + 1) / 10.0f, 0.02) << "picture " << i;
  // A frame numbered beyond any integer is no frame 3, and no reason to end abruptly.
  writeFrame("demo99999999999999999999.png");
  const int status = run("wobble " + out.string() + " --frame 3");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
  // GIF data under another format's name is refused, and nothing is written.
  EXPECT_NE(run("wobble " + out.string() + " --frame 7 --out " + (out / "w.webp").string()), 0);
  EXPECT_FALSE(fs::exists(out / "w.webp"));
}

TEST_F(ViewFolder, TheToolRefusesToWriteOverWhatItReadsAndGivesEveryReason) {
  writeFrame("demo0000.png");
  const fs::path panel = out / "panel.json";
  std::ofstream(panel) << R"({"width": 40, "height": 20, "pitch": 4, "slant": [1, 6]})";
  // With an image extension the panel file passes as an output name, so the refusal has to come
  // from its being the input.
  fs::copy_file(panel, out / "pp.png");
  const std::string o = out.string();
  struct Case {
    const char* name;
    std::string arguments;
    int code;
    std::string message;
  };
  // The expected code is 2 where the command line is wrong or would overwrite an input, and 1
  // where the output path itself cannot take an image.
  const Case cases[] = {
      {"a wobble onto a view", "wobble " + o + " --frame 0 --out " + o + "/cam001/demo0000.png", 2,
       "it is the view " + o + "/cam001/demo0000.png, which this run reads"},
      {"panel images through a link into a camera folder",
       "interlace " + o + " --panel " + panel.string(), 2,
       "cannot write " + o + "/panel/demo0000.png: it is the view"},
      {"a pattern onto its panel file", "pattern --panel " + o + "/pp.png --out " + o + "/pp.png",
       2, "it is the panel file"},
      {"a folder", "pattern --panel " + panel.string() + " --out " + o, 1, ": it is a folder"},
      {"a device", "pattern --panel " + panel.string() + " --out /dev/full", 1,
       "/dev/full: not a regular file"},
      {"no extension", "pattern --panel " + panel.string() + " --out " + o + "/noext", 1,
       ": its extension (none) names no image format"},
      {"an unknown subcommand", "nonsense", 2, ""},
      {"a missing option", "interlace " + o, 2, ""},
  };
  // The relative target resolves from the link's own folder, so panel/demo0000.png is really
  // cam001/demo0000.png, although the two paths differ as text.
  fs::create_directory_symlink("cam001", out / "panel");
  const auto viewBefore = fs::file_size(out / "cam001" / "demo0000.png");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path said = out / "said.txt";
    // Calls the shell directly because run discards the error output, which is what this test
    // reads. Each case truncates said.txt, so no message carries over to the next.
    const int status = std::system(
        (std::string(VIEWS_TOOL) + " " + c.arguments + " >/dev/null 2>" + said.string()).c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.code);
    std::ifstream in(said);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
  }
  EXPECT_EQ(fs::file_size(out / "cam001" / "demo0000.png"), viewBefore);
  // Replacing the path by a renamed temporary file would have left a regular file here.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST(Pattern, EveryViewIsASolidColourOfItsOwnWithItsNumber) {
  Panel panel;
  ASSERT_EQ(parsePanel(R"({"width": 120, "height": 60, "pitch": 4, "slant": [1, 6]})", panel), "");
  const Views views = calibrationViews(panel);
  ASSERT_EQ(views.size(), 8u);
  for (int camera = 1; camera <= 8; ++camera) {
    float colour[3], corner[3], centre[3];
    patternColour(camera, colour);
    // Pixel (1, 1) lies clear of the number, so it shows the plain background colour.
    views[camera - 1].getpixel(1, 1, corner, 3);
    EXPECT_NEAR(corner[0], colour[0], 1e-6);
    EXPECT_NEAR(corner[2], colour[2], 1e-6);
    // The number is drawn white across the middle.
    int white = 0;
    // Scans the whole middle row, so the test does not depend on where the digit's strokes fall.
    for (int x = 0; x < panel.width; ++x) {
      views[camera - 1].getpixel(x, panel.height / 2, centre, 3);
      white += centre[0] == 1 && centre[1] == 1 && centre[2] == 1;
    }
    EXPECT_GT(white, 0) << "camera " << camera;
    if (camera > 1) {
      float previous[3];
      patternColour(camera - 1, previous);
      // Tuples compare the three values, whereas the bare arrays would compare as addresses. Only
      // neighbouring cameras are compared.
      EXPECT_NE(std::make_tuple(previous[0], previous[1], previous[2]),
                std::make_tuple(colour[0], colour[1], colour[2]));
    }
  }
}

}  // namespace
}  // namespace hexaform::views
