// A document rendered as its settings ask: frames evaluated at their own times, files per frame.
#include "render/document_render.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixtures.h"
#include "render/null_renderer.h"
#include "render/ray_renderer.h"
#include "render/scene_adapter.h"
#include "scene/channels.h"
#include "scene/evaluate.h"
#include "scene/scene_file.h"

namespace hexaform::render {
namespace {

// Renders the demo document over ranges of frames and checks the files written, the document's
// state afterwards, the problems reported and an early stop; the second half checks contact sheets
// put together from small flat pictures. The document tests copy the active render settings,
// change the copy and pass it to renderDocument, so the document's own settings stay as loaded.
// The ray renderer is used where files are checked, the null renderer where only the outcome
// matters. Sheets are read back from disk and judged by single pixels.
std::unique_ptr<scene::Document> demo() {
  auto read = scene::loadScene(std::string(EXAMPLES_FOLDER) + "/demo.hxf");
  EXPECT_TRUE(read.document) << read.error;
  return std::move(read.document);
}

TEST(DocumentRenderTest, EveryFrameOfTheRangeIsWrittenAtItsOwnTime) {
  testing::ScratchFolder out("document-frames");
  auto doc = demo();
  scene::Settings settings = doc->activeRenderData()->settings;
  settings.set(RS_WIDTH, int32_t{64});
  settings.set(RS_HEIGHT, int32_t{36});
  settings.set(RS_FRAMEMODE, int32_t{FRAME_MODE_MANUAL});
  // At 25 frames per second the times 2/25 and 4/25 are frames 2 and 4. Both ends are rendered,
  // which gives three files.
  settings.set(RS_FRAMEFROM, scene::Time{2, 25});
  settings.set(RS_FRAMETO, scene::Time{4, 25});
  settings.set(RS_FPS, 25.0);
  settings.set(RS_PATH, scene::FilePath{(out.path() / "shot.png").string()});
  RayRenderer renderer;
  doc->time = scene::Time{1, 50};  // between frames 0 and 1
  // The channel holds the value of the last evaluation, so the document is evaluated at its new
  // time before the ball's position is noted.
  scene::evaluate(*doc);
  const double ownX = *scene::getChannel(*doc->findObject("Near Ball"), "position.x");
  std::vector<std::filesystem::path> written;
  SequenceOutcome outcome = renderDocument(renderer, *doc, sequenceSettingsOf(settings),
                                           testing::collectingWritten(written))
                                .sequence;
  ASSERT_EQ(outcome.status, RenderStatus::Completed) << outcome.message;
  EXPECT_EQ(written, (std::vector<std::filesystem::path>{out.path() / "shot0002.png",
                                                         out.path() / "shot0003.png",
                                                         out.path() / "shot0004.png"}));
  for (const auto& file : written) EXPECT_TRUE(std::filesystem::exists(file)) << file;
  // Back at its own time, and evaluated there: the next camera of the frame sees the same scene.
  EXPECT_EQ(doc->time, (scene::Time{1, 50}));
  // Exact equality is meant: evaluating again at the same time must give the same number, whereas
  // a scene left at the last frame rendered would show that frame's position.
  EXPECT_EQ(*scene::getChannel(*doc->findObject("Near Ball"), "position.x"), ownX);
}

TEST(DocumentRenderTest, ADriverWhoseResultIsNotFiniteIsReportedOncePerRender) {
  auto doc = demo();
  // HUGE_VAL is infinity in IEEE arithmetic, which is what drives the target's result out of the
  // finite numbers.
  scene::DriverTarget target{"Floor", "position.x", HUGE_VAL, 0};
  doc->drivers.push_back({scene::DriverKind::Linear, {{"Near Ball", "position.x"}}, {target}});
  scene::Settings settings = doc->activeRenderData()->settings;
  settings.set(RS_PATH, scene::FilePath{""});
  settings.set(RS_FRAMEMODE, int32_t{FRAME_MODE_MANUAL});
  settings.set(RS_FRAMEFROM, scene::Time{0, 25});
  // The range spans several frames and the driver fails in each, so a report per frame would leave
  // repeated entries where a single one is expected.
  settings.set(RS_FRAMETO, scene::Time{5, 25});
  NullRenderer renderer;
  DocumentRenderOutcome outcome = renderDocument(renderer, *doc, sequenceSettingsOf(settings), {});
  EXPECT_EQ(outcome.sequence.status, RenderStatus::Completed) << outcome.sequence.message;
  EXPECT_EQ(outcome.problems,
            std::vector<std::string>{
                "driver target Floor.position.x: the result is not a finite number"});
}

TEST(DocumentRenderTest, AStopEndsTheSequenceWithoutWritingTheStoppedFrame) {
  testing::ScratchFolder out("document-stop");
  auto doc = demo();
  scene::Settings settings = doc->activeRenderData()->settings;
  settings.set(RS_PATH, scene::FilePath{(out.path() / "shot.png").string()});
  NullRenderer renderer;
  // The stop test answers true from its first call, so the sequence must end as Stopped with no
  // frame counted as written.
  SequenceOutcome outcome =
      renderDocument(renderer, *doc, sequenceSettingsOf(settings), {{nullptr, [] { return true; }}})
          .sequence;
  EXPECT_EQ(outcome.status, RenderStatus::Stopped);
  EXPECT_EQ(outcome.written, 0u);
}

}  // namespace
}  // namespace hexaform::render

#include <OpenImageIO/imageio.h>

#include <algorithm>

#include "render/contact_sheet.h"
#include "render/image_output.h"

namespace hexaform::render {
namespace {

// A flat picture of one grey level.
std::filesystem::path flat(const std::filesystem::path& file, int w, int h, float level) {
  // Returns the path it was given, so a call can go straight into a list of views. A failed write
  // is reported here by the expectation.
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.at(x, y) = {level, level, level, 1};
  EXPECT_EQ(writeImage(image, file, hexaform::codec::formatOfExtension(".png")), "");
  return file;
}

// Eight views make two rows of four. Their grey rises from 0 for the first to 1 for the last in
// steps of 1/7, so a pixel's shade tells which view stands in a cell.
TEST(ContactSheetTest, ViewsStandFourInARowInTheOrderGivenEachWithItsCameraNumber) {
  testing::ScratchFolder out("contact-sheet");
  std::vector<std::filesystem::path> views;
  for (int i = 0; i < 8; ++i)
    views.push_back(flat(out.path() / ("v" + std::to_string(i) + ".png"), 40, 6, i / 7.0f));
  ASSERT_EQ(writeContactSheet(views, out.path() / "sheet.png"), "");
  auto in = OIIO::ImageInput::open((out.path() / "sheet.png").string());
  ASSERT_TRUE(in);
  // Cells of 40 x 6 with a strip of 18 rows for the label under each, 4 pixels apart.
  constexpr int kCellWidth = 40 + 4, kCellHeight = 6 + 18 + 4;
  // A margin of 4 comes before the first cell and each cell brings its own gap: 4 + 4 * 44 = 180
  // wide and 4 + 2 * 28 = 60 high.
  EXPECT_EQ(in->spec().width, 4 + 4 * kCellWidth);
  EXPECT_EQ(in->spec().height, 4 + 2 * kCellHeight);
  const int width = in->spec().width;
  std::vector<std::uint8_t> rgb(std::size_t(width) * in->spec().height * 3);
  // Reads channels 0 up to but not including 3, so three bytes per pixel without padding, as the
  // buffer is sized.
  ASSERT_TRUE(in->read_image(0, 0, 0, 3, OIIO::TypeDesc::UINT8, rgb.data()));
  // The red byte alone is enough, since the views are grey.
  auto shade = [&](int x, int y) { return rgb[(std::size_t(y) * width + x) * 3]; };
  EXPECT_EQ(shade(4 + 5, 4 + 3), 0) << "first view, top left";
  // The eighth view is in column 3, row 1, so the point read is x = 4 + 132 + 5 = 141, y = 4 + 28
  // + 3 = 35, inside the picture and above its label.
  EXPECT_EQ(shade(4 + 3 * kCellWidth + 5, 4 + kCellHeight + 3), 255) << "last view, bottom right";
  EXPECT_LT(shade(4 + kCellWidth + 5, 4 + 3), shade(4 + 2 * kCellWidth + 5, 4 + 3))
      << "views keep their order";
  // The label strip: light dots of the text on the dark gap, a different text under each view.
  auto label = [&](int view) {
    std::vector<std::uint8_t> dots;
    // The strip starts below the 6 rows of the picture. View 5 is in column 1, row 1, so its strip
    // begins at x = 48, y = 38.
    const int x0 = 4 + (view % 4) * kCellWidth, y0 = 4 + (view / 4) * kCellHeight + 6;
    for (int y = y0; y < y0 + 18; ++y)
      for (int x = x0; x < x0 + 40; ++x) dots.push_back(shade(x, y) > 128);
    return dots;
  };
  const std::vector<std::uint8_t> first = label(0);
  // A strip has 40 * 18 = 720 dots; asking for more than 20 light ones rules out an empty label.
  EXPECT_GT(std::count(first.begin(), first.end(), 1), 20);
  for (int view = 1; view < 8; ++view) EXPECT_NE(label(view), label(view - 1)) << "view " << view;
}

// The message must name the file that cannot be read, and must report views of unequal size: here
// 10 and 12 pixels wide at the same height.
TEST(ContactSheetTest, MissingOrMismatchedViewsAreNamed) {
  testing::ScratchFolder out("contact-sheet-bad");
  auto a = flat(out.path() / "a.png", 10, 6, 0.5f);
  auto b = flat(out.path() / "b.png", 12, 6, 0.5f);
  EXPECT_NE(
      writeContactSheet({a, out.path() / "missing.png"}, out.path() / "s.png").find("missing.png"),
      std::string::npos);
  EXPECT_NE(writeContactSheet({a, b}, out.path() / "s.png").find("is not of the size of"),
            std::string::npos);
}

}  // namespace
}  // namespace hexaform::render
