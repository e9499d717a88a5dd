// Frames of a range, the files they are written to, and settings that cannot be rendered.
#include "render/sequence.h"

#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "fixtures.h"
#include "render/null_renderer.h"
#include "render/ray_renderer.h"

namespace hexaform::render {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// A document at frame 12 of 0..40 (25 fps) with a loop range 5..8.
const DocumentTimes kDocument{{12, 25}, {0, 1}, {40, 25}, {5, 25}, {8, 25}};

// Valid settings at 25 frames per second that a test then spoils or extends in one place. The
// image is small because most tests look at frames and files, not at pixels.
SequenceSettings settings(int mode, Time from, Time to, int step, fs::path path) {
  SequenceSettings s;
  s.image.width = 32;
  s.image.height = 24;
  s.range = {mode, from, to, 25, step};
  s.outputPath = std::move(path);
  return s;
}

std::vector<int> numbers(const SequencePlan& plan) {
  std::vector<int> n;
  for (const auto& f : plan.frames) n.push_back(f.number);
  return n;
}

// One range and the frame numbers it should give. `from` and `to` count in manual mode; the cases
// of the other modes leave them at zero and expect frames from kDocument instead.
struct RangeCase {
  const char* name;
  int mode;
  Time from, to;
  int step;
  std::vector<int> frames;
};

// gtest finds this overload by argument lookup and prints the case's name when a test fails, where
// it would otherwise dump the struct's bytes.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class FrameRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FrameRanges, GiveTheFramesFromFirstToLastWithTheStep) {
  const RangeCase& c = GetParam();
  const SequencePlan plan =
      planSequence(settings(c.mode, c.from, c.to, c.step, "out/demo.png"), kDocument);
  ASSERT_EQ(plan.error, "");
  EXPECT_EQ(numbers(plan), c.frames);
  ASSERT_EQ(plan.files().size(), c.frames.size());
  for (std::size_t i = 0; i < plan.frames.size(); ++i) {
    const Time t = plan.frames[i].time;
    // Cross-multiplied, so any fraction equal to frame/25 passes. It also shows that times are
    // snapped to the frame: a third of a second gives frame 8 at 8/25, while an unsnapped 1/3
    // would compare 25 with 24 and fail.
    EXPECT_EQ(t.num * 25, std::int64_t(c.frames[i]) * t.den) << "time of frame " << c.frames[i];
  }
}

// At 25 frames per second 1/5 s is frame 5 and 2/5 s is frame 10, so step 3 gives 5 and 8, and 11
// is past the end. A third of a second is 8.33 frames and becomes 8. The current-frame mode gives
// the document's frame 12 whatever the step, and the preview mode takes the loop range 5 to 8.
INSTANTIATE_TEST_SUITE_P(
    Sequence, FrameRanges,
    ::testing::Values(
        RangeCase{"ManualZeroToTen",
                  FRAME_MODE_MANUAL,
                  {0, 1},
                  {10, 25},
                  1,
                  {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        RangeCase{"ManualStepTwo", FRAME_MODE_MANUAL, {0, 1}, {9, 25}, 2, {0, 2, 4, 6, 8}},
        RangeCase{"StepZeroIsOne", FRAME_MODE_MANUAL, {1, 25}, {3, 25}, 0, {1, 2, 3}},
        RangeCase{"NegativeStepIsOne", FRAME_MODE_MANUAL, {1, 25}, {3, 25}, -4, {1, 2, 3}},
        RangeCase{"ManualInSeconds", FRAME_MODE_MANUAL, {1, 5}, {2, 5}, 3, {5, 8}},
        RangeCase{"OneThirdSecondIsFrameEight", FRAME_MODE_MANUAL, {1, 3}, {1, 3}, 1, {8}},
        RangeCase{"CurrentGivesOne", FRAME_MODE_CURRENT, {0, 1}, {0, 1}, 7, {12}},
        RangeCase{"AllFrames", FRAME_MODE_ALL, {0, 1}, {0, 1}, 10, {0, 10, 20, 30, 40}},
        RangeCase{"PreviewRange", FRAME_MODE_PREVIEW, {0, 1}, {0, 1}, 1, {5, 6, 7, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

// A span selects from the frames the range already has and does not restart the step at its own
// first frame: step 3 with span 2-8 gives 3 and 6, not 2, 5 and 8. A span reaching past the range
// is refused, not clipped, and so is one that falls between two steps, such as 4-5 between 3 and
// 6.
TEST(FrameSpans, KeepThePartOfTheRangeAFarmTaskRenders) {
  struct Case {
    int step;
    FrameSpan span;
    std::vector<int> frames;
    const char* error;  // part of the expected message, or empty
  } cases[] = {
      {1, {3, 5}, {3, 4, 5}, ""},
      {1, {0, 10}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, ""},
      {1, {10, 10}, {10}, ""},
      {3, {2, 8}, {3, 6}, ""},  // the range's own frames 0, 3, 6, 9 within 2..8
      {1, {5, 11}, {}, "lie outside the scene's frames 0-10"},
      {1, {-1, 4}, {}, "lie outside"},
      {1, {6, 5}, {}, "end before they start"},
      {3, {4, 5}, {}, "passes over 4-5"},
  };
  for (const auto& c : cases) {
    // The range 0-10 is narrower than the document's 0-40, so the refusal of 5-11 shows that the
    // span is held against the frames being rendered.
    SequenceSettings s = settings(0, {0, 1}, {10, 25}, c.step, "out/demo.png");
    s.span = c.span;
    const SequencePlan plan = planSequence(s, kDocument);
    const std::string where = std::to_string(c.span.first) + "-" + std::to_string(c.span.last);
    // A refused span must leave the plan without frames, and the next check wants no files either,
    // so a caller cannot render part of it by mistake.
    EXPECT_EQ(numbers(plan), c.frames) << where;
    EXPECT_EQ(plan.files().size(), c.frames.size()) << where;
    if (*c.error)
      EXPECT_NE(plan.error.find(c.error), std::string::npos) << where << ": " << plan.error;
    else
      EXPECT_EQ(plan.error, "") << where;
  }
}

// The render settings' codes of the file formats; 0 lets the extension choose.
constexpr int32_t kByExtension = 0, kPng = 2, kExr = 3, kJpeg = 4;

// Four digits are a minimum: 12345 keeps its five, and -3 puts the sign before the padded number.
// The dot in the folder `a.b` is not taken for an extension, and an extension chosen by the path
// keeps its spelling, as in `.TIFF`. With a code, `.tif` becomes `.png`, and a name without an
// extension gains one.
TEST(FileNames, CarryTheFourDigitFrameNumberBeforeTheExtension) {
  struct Case {
    fs::path path;
    int32_t formatCode;
    int frame;
    fs::path expected;
  } cases[] = {
      {"out/demo.png", kByExtension, 0, "out/demo0000.png"},
      {"out/demo.png", kByExtension, 7, "out/demo0007.png"},
      {"out/demo.png", kByExtension, 12345, "out/demo12345.png"},
      {"out/demo.png", kByExtension, -3, "out/demo-0003.png"},
      {"a.b/shot.TIFF", kByExtension, 1, "a.b/shot0001.TIFF"},
      {"shot.tif", kPng, 2, "shot0002.png"},     // the code wins, the name follows it
      {"shot.jpeg", kJpeg, 2, "shot0002.jpeg"},  // an alias of the code's format stays
      {"shot", kExr, 3, "shot0003.exr"},
  };
  for (const auto& c : cases) {
    // The target is resolved once from path and code; the frame number enters only in framePath,
    // so one target can name the files of a whole sequence.
    const OutputTarget target = resolveOutput(c.path, c.formatCode);
    ASSERT_EQ(target.error, "") << c.path;
    EXPECT_EQ(framePath(target, c.frame), c.expected) << c.path << " frame " << c.frame;
  }
}

// Each case spoils one thing in settings that are otherwise good, so the message can only come
// from that change. The message must also contain the names of the render settings listed with the
// case, which tell the user where to correct it.
TEST(BadSettings, AreRefusedWithAMessageBeforeAnythingIsRendered) {
  struct Case {
    const char* name;
    std::function<void(SequenceSettings&)> change;
    const char* message;  // part of the expected message
    const char* setting;  // the render settings it names
  } cases[] = {
      {"zero width", [](auto& s) { s.image.width = 0; }, "must be at least 1 x 1",
       "RS_WIDTH, RS_HEIGHT"},
      {"negative height", [](auto& s) { s.image.height = -5; }, "must be at least 1 x 1",
       "RS_WIDTH, RS_HEIGHT"},
      {"too wide", [](auto& s) { s.image.width = kMaxImageSide + 1; }, "larger than the limit",
       "RS_WIDTH, RS_HEIGHT"},
      {"too many pixels", [](auto& s) { s.image.width = s.image.height = 9000; },
       "larger than the limit", "RS_WIDTH, RS_HEIGHT"},
      {"no samples", [](auto& s) { s.image.samplesPerPixel = 0; }, "samples per pixel", ""},
      {"unknown extension", [](auto& s) { s.outputPath = "out/demo.xyz"; },
       "unknown image format '.xyz'", "RS_PATH"},
      {"no extension", [](auto& s) { s.outputPath = "out/demo"; }, "no extension", "RS_PATH"},
      {"folder only", [](auto& s) { s.outputPath = "out/"; }, "names no file", "RS_PATH"},
      {"unknown code", [](auto& s) { s.formatCode = 99; }, "unknown image format code 99",
       "RS_PATH"},
      {"unknown mode", [](auto& s) { s.range.frameMode = 7; }, "unknown frame mode 7",
       "RS_FRAMEMODE"},
      {"zero rate", [](auto& s) { s.range.fps = 0; }, "frame rate", "RS_FPS"},
      {"reversed range",
       [](auto& s) {
         // The end stays at 2/25, so the range runs from frame 10 back to frame 2.
         s.range.from = {10, 25};
       },
       "ends (frame 2) before it starts (frame 10)", "RS_FRAMEFROM, RS_FRAMETO"},
      {"endless range",
       [](auto& s) {
         // A million seconds at 25 frames per second with step 1 would be about 25 million frames.
         // The message names the step, since a larger one reduces the count.
         s.range.to = {1000000, 1};
       },
       "more than", "RS_FRAMESTEP"},
  };
  for (const auto& c : cases) {
    SequenceSettings s = settings(FRAME_MODE_MANUAL, {0, 1}, {2, 25}, 1, "out/demo.png");
    c.change(s);
    const std::string error = planSequence(s, kDocument).error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.setting), std::string::npos) << c.name << ": " << error;
    // Counts the calls for a scene. The callback would deliver a good one, so zero calls show that
    // the settings were refused before the first frame was evaluated.
    int scenes = 0;
    NullRenderer renderer;
    const SequenceOutcome o =
        renderSequence(renderer, s, kDocument,
                       [&](const SequenceFrame&) {
                         ++scenes;
                         return std::optional<RenderScene>(testing::sphereAhead());
                       },
                       {});
    EXPECT_EQ(o.status, RenderStatus::Failed) << c.name;
    EXPECT_EQ(scenes, 0) << c.name;
  }
}

TEST(BadSettings, AnOutputFolderThatCannotBeMadeIsReported) {
  ScratchFolder scratch("blocked");
  // The temporary stream closes at the end of this statement, so a regular file named `taken`
  // exists before the render starts, and no folder can be made below it.
  std::ofstream(scratch.path() / "taken") << "a file where the folder should be";
  NullRenderer renderer;
  const auto o = renderSequence(
      renderer, settings(FRAME_MODE_CURRENT, {}, {}, 1, scratch.path() / "taken" / "out" / "x.png"),
      kDocument, [](const SequenceFrame&) { return testing::sphereAhead(); }, {});
  EXPECT_EQ(o.status, RenderStatus::Failed);
  EXPECT_NE(o.message.find("cannot create the output folder"), std::string::npos) << o.message;
}

// A folder the system cannot even look at (a name beyond its limit) is a message as well.
TEST(BadSettings, AnOutputFolderTheSystemCannotLookAtIsReported) {
  // Common file systems allow 255 bytes for one name; 300 characters exceed that, so even asking
  // whether the folder exists gives an error.
  ScratchFolder scratch("unnamable");
  NullRenderer renderer;
  const auto o = renderSequence(
      renderer, settings(1, {}, {}, 1, scratch.path() / std::string(300, 'n') / "x.png"), kDocument,
      [](const SequenceFrame&) { return testing::sphereAhead(); }, {});
  EXPECT_EQ(o.status, RenderStatus::Failed);
  EXPECT_NE(o.message.find("cannot create the output folder"), std::string::npos) << o.message;
  // The system's own reason must reach the user too, not just the fact that the folder could not
  // be made.
  EXPECT_NE(o.message.find("File name too long"), std::string::npos) << o.message;
}

TEST(BadSettings, ASceneThatCannotBeRenderedFailsItsFrame) {
  RenderScene broken = testing::sphereAhead();
  TriangleMesh mesh;
  mesh.vertices = std::make_shared<const Vertices>(Vertices{{0, 0, 5}, {1, 0, 5}, {0, 1, 5}});
  // Three points have the indices 0 to 2, so 3 is the first one out of range.
  mesh.triangles = std::make_shared<const Triangles>(Triangles{{0, 1, 3}});
  broken.meshes.push_back(mesh);
  NullRenderer null;
  RayRenderer ray;
  // Both renderers must refuse the mesh with the same words. The sequence puts the frame in front,
  // here the document's current frame 12.
  for (Renderer* r : {static_cast<Renderer*>(&null), static_cast<Renderer*>(&ray)}) {
    const auto o = renderSequence(*r, settings(FRAME_MODE_CURRENT, {}, {}, 1, ""), kDocument,
                                  [&](const SequenceFrame&) { return broken; }, {});
    EXPECT_EQ(o.status, RenderStatus::Failed);
    EXPECT_NE(o.message.find("frame 12: mesh 0 refers to vertex 3 of 3"), std::string::npos)
        << o.message;
  }
}

TEST(Sequence, WritesOneFilePerFrameAndReportsOverallProgress) {
  ScratchFolder scratch("range");
  std::vector<double> progress;
  std::vector<Time> evaluated;
  NullRenderer renderer;
  std::vector<fs::path> written;
  const auto o = renderSequence(
      renderer,
      settings(FRAME_MODE_MANUAL, {0, 1}, {9, 25}, 2, scratch.path() / "new" / "demo.png"),
      kDocument,
      [&](const SequenceFrame& f) {
        // Notes the time of each scene asked for, in order, to be compared with the steps of the
        // range below.
        evaluated.push_back(f.time);
        return testing::sphereAhead();
      },
      testing::collectingWritten(written, {[&](double p) { progress.push_back(p); }, nullptr}));
  ASSERT_EQ(o.status, RenderStatus::Completed) << o.message;
  // ASSERT, because the next line reads the fifth element. Range 0-9 with step 2 ends at frame 8,
  // since 10 would be past the end.
  ASSERT_EQ(evaluated.size(), 5u);
  EXPECT_EQ(evaluated[4].num * 25, 8 * evaluated[4].den);
  std::vector<fs::path> expected;
  for (const char* n :
       {"demo0000.png", "demo0002.png", "demo0004.png", "demo0006.png", "demo0008.png"})
    expected.push_back(scratch.path() / "new" / n);
  // The comparison includes the order: files are reported in frame order, although writing
  // overlaps with rendering. The folder `new` did not exist before, so the sequence also had to
  // create it.
  EXPECT_EQ(written, expected);
  EXPECT_EQ(o.written, 5u);
  EXPECT_EQ(o.frames, 5u);
  EXPECT_EQ(o.lastFrame, 8);
  int files = 0;
  for (const auto& e : fs::directory_iterator(scratch.path() / "new")) files += e.is_regular_file();
  EXPECT_EQ(files, 5);

  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), 0.0);
  EXPECT_EQ(progress.back(), 1.0);
  // Strictly greater: the end of one frame and the start of the next are the same share of the
  // whole, for example 0.2, and may be reported once, not twice.
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
  // Each frame is a fifth of the whole: the third frame starts at 0.4.
  EXPECT_NE(std::find(progress.begin(), progress.end(), 0.4), progress.end());
}

TEST(Sequence, AStopEndsItWithoutWritingTheStoppedFrame) {
  ScratchFolder scratch("stop");
  std::vector<double> progress;
  NullRenderer renderer;
  SequenceSettings s = settings(FRAME_MODE_MANUAL, {0, 1}, {4, 25}, 1, scratch.path() / "demo.tif");
  s.image.width = 320;  // many tiles per frame, so that the stop comes in the middle of frame 2
  s.image.height = 240;
  // Five frames take 0.2 of the progress each, so frame 2 covers 0.4 to 0.6 and the stop at 0.5
  // falls inside it. Frames 0 and 1 are complete by then and their files still count. The test for
  // an empty list allows the stop to be asked for before any progress was reported.
  const auto o = renderSequence(renderer, s, kDocument,
                                [](const SequenceFrame&) { return testing::sphereAhead(); },
                                {[&](double p) { progress.push_back(p); },
                                 [&] { return !progress.empty() && progress.back() >= 0.5; }});
  EXPECT_EQ(o.status, RenderStatus::Stopped);
  EXPECT_EQ(o.message, "stopped at frame 2; 2 files written");
  EXPECT_EQ(o.written, 2u);
  EXPECT_FALSE(fs::exists(scratch.path() / "demo0002.tif"));
  // A stopped sequence must not report itself as finished.
  EXPECT_LT(progress.back(), 1.0);
}

// A frame's file is written while the next frame renders; a write that fails still ends the
// sequence with its message, counting only the files before it, and the frame rendered beside
// it is not written.
TEST(Sequence, AFileThatCannotBeWrittenEndsItWithItsMessage) {
  ScratchFolder scratch("unwritable");
  fs::create_directories(scratch.path() / "demo0002.png");  // a folder where the file would go
  std::vector<int> rendered;
  std::vector<fs::path> written;
  NullRenderer renderer;
  const auto o = renderSequence(
      renderer, settings(FRAME_MODE_MANUAL, {0, 1}, {5, 25}, 1, scratch.path() / "demo.png"),
      kDocument,
      [&](const SequenceFrame& f) {
        rendered.push_back(f.number);
        return testing::sphereAhead();
      },
      testing::collectingWritten(written));
  EXPECT_EQ(o.status, RenderStatus::Failed);
  EXPECT_NE(o.message.find("demo0002.png"), std::string::npos) << o.message;
  EXPECT_TRUE(o.message.ends_with("; 2 files written")) << o.message;
  // The callback hears only of files that were really written, so the failed frame 2 and the
  // discarded frame 3 are absent.
  EXPECT_EQ(written, (std::vector<fs::path>{scratch.path() / "demo0000.png",
                                            scratch.path() / "demo0001.png"}));
  // Frames 4 and 5 are never asked for: the failed write is noticed before another frame begins.
  EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2, 3}));  // frame 3 drawn while 2 was written
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(scratch.path()))
    left.push_back(e.path().filename().string());
  // A directory iterator gives its entries in no fixed order.
  std::sort(left.begin(), left.end());
  // `demo0002.png` is the folder made above. Nothing else may remain, neither a file of frame 3
  // nor a partly written one under another name.
  EXPECT_EQ(left, (std::vector<std::string>{"demo0000.png", "demo0001.png", "demo0002.png"}));
}

TEST(Sequence, AFailedSceneEvaluationEndsIt) {
  NullRenderer renderer;
  // The callback's return type is spelled out because its two returns, nullopt and a scene, have
  // different types and could not be deduced. An empty result means that the frame has no scene,
  // and the sequence ends there with the frame's number in the message.
  const auto o =
      renderSequence(renderer, settings(FRAME_MODE_MANUAL, {0, 1}, {4, 25}, 1, ""), kDocument,
                     [](const SequenceFrame& f) -> std::optional<RenderScene> {
                       if (f.number == 3) return std::nullopt;
                       return testing::sphereAhead();
                     },
                     {});
  EXPECT_EQ(o.status, RenderStatus::Failed);
  EXPECT_EQ(o.message, "frame 3: the scene could not be evaluated; 0 files written");
}

// Every format written and read back: size, channels, the picture's centre pixel and, with
// alpha, the uncovered corner.
TEST(ImageFiles, EachFormatHoldsTheRenderedPicture) {
  ScratchFolder scratch("formats");
  RenderScene scene = testing::sphereAhead();
  // Without ambient light the centre pixel depends on the lamp and the diffuse colour alone, which
  // makes its expected value exact.
  scene.ambient = {0, 0, 0};
  scene.spheres[0].material.diffuse = {0.5f, 0.5f, 0.5f};  // centre pixel: linear 0.5
  struct Case {
    const char* name;
    int32_t code;
    bool alpha;
    const char* format;
    int channels;
    float centre;
  } cases[] = {{"demo.tif", kByExtension, false, "tiff", 3, 188 / 255.0f},
               {"demo.png", kByExtension, false, "png", 3, 188 / 255.0f},
               {"demo.exr", kByExtension, false, "openexr", 3, 0.5f},
               {"demo.jpg", kByExtension, false, "jpeg", 3, 188 / 255.0f},
               {"coded.tif", kExr, false, "openexr", 3, 0.5f},
               {"alpha.png", kByExtension, true, "png", 4, 188 / 255.0f},
               {"alpha.exr", kByExtension, true, "openexr", 4, 0.5f},
               {"alpha.jpg", kByExtension, true, "jpeg", 3, 188 / 255.0f}};
  // Linear 0.5 is about 0.735 in sRGB, which is 188 of 255: the 8-bit formats store the encoded
  // value, while OpenEXR keeps the linear 0.5. JPEG has no alpha channel, so it has three channels
  // even when alpha is asked for. In `coded.tif` the format code overrides the extension.
  for (const auto& c : cases) {
    SequenceSettings s = settings(FRAME_MODE_CURRENT, {}, {}, 1, scratch.path() / c.name);
    // Odd sides give the picture a true centre pixel, at x = 16 and y = 10.
    s.image.width = 33;
    s.image.height = 21;
    s.formatCode = c.code;
    s.writeAlpha = c.alpha;
    RayRenderer renderer;
    std::vector<fs::path> written;
    const auto o = renderSequence(
        renderer, s, kDocument, [&](const SequenceFrame&) { return scene; },
        testing::collectingWritten(written));
    ASSERT_EQ(o.status, RenderStatus::Completed) << c.name << ": " << o.message;
    ASSERT_EQ(written.size(), 1u);
    // Opened by the reported path, because the name on disk differs from the case's: it carries
    // frame number 12 and possibly another extension.
    auto in = OIIO::ImageInput::open(written[0].string());
    ASSERT_TRUE(in) << written[0];
    EXPECT_EQ(std::string(in->format_name()), c.format) << c.name;
    EXPECT_EQ(in->spec().width, 33);
    EXPECT_EQ(in->spec().height, 21);
    EXPECT_EQ(in->spec().nchannels, c.channels);
    std::vector<float> pixels(33 * 21 * c.channels);
    // Reading as FLOAT scales 8-bit values to the range 0 to 1, so one expectation format serves
    // all files.
    ASSERT_TRUE(in->read_image(0, 0, 0, c.channels, OIIO::TypeDesc::FLOAT, pixels.data()));
    // Pixels are stored row by row with interleaved channels: row 10 of width 33 plus 16 is pixel
    // 346, which starts at value 1038 with three channels. The tolerance of about five 8-bit
    // levels leaves room for JPEG's losses but is far smaller than the gap between 0.5 and 0.737.
    EXPECT_NEAR(pixels[(10 * 33 + 16) * c.channels], c.centre, 0.02f) << c.name;
    if (c.channels == 4) {
      EXPECT_EQ(pixels[(10 * 33 + 16) * 4 + 3], 1.0f) << c.name;
      // Value 3 is the alpha of the first pixel, in a corner the sphere does not reach.
      EXPECT_EQ(pixels[3], 0.0f) << c.name;
    }
  }
}

}  // namespace
}  // namespace hexaform::render
