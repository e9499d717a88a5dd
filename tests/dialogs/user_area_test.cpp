// User areas and custom GUIs of the probe plug-in through the real table: the area's routing,
// its drawing as the host records and paints it, input, coordinates, and the custom-GUI base.
#include <filesystem>
#include <sstream>

#include "area_probe.h"
#include "dialog_probe.h"
#include "host_fixture.h"
#include "hosting/dialog_driver.h"
#include "image/image_files.h"
#include "library.h"

namespace {

using hexaform::Container;
using hexaform::gui::UserArea;

// These tests check the probe's user area and custom GUIs by calling functions the plug-in
// exports, delivering messages to the area directly, and working its window through the driver.
// For the area, open() first tells the probe how to behave, then runs the command that makes the
// window, and answers the host's own area object, whose size and recorded drawing the tests read.
// What the plug-in saw comes back through seen(), and what the host did through the journal. The
// custom-GUI tests need no window: they make, question and delete objects through opaque pointers.
class UserAreaTest : public testing_support::HostTest {
 protected:
  UserAreaTest() {
    std::string error;
    plugin = host.load(DIALOG_PROBE_FOLDER, error);
    EXPECT_TRUE(plugin) << error;
    probe = std::make_unique<testing_support::Library>(DIALOG_PROBE);
  }

  template <class F>
  F* fn(const char* name) {
    // The function is found by its name at run time, so the compiler cannot check F against the
    // plug-in's export; the two must be kept alike by hand.
    return probe->get<F>(name);
  }

  // Opens the area's window after the probe was told how its area behaves.
  UserArea& open(int32 minW = 0, int32 minH = 0, Bool decorate = true) {
    // Must come before the command, since opening already asks the area for its minimum size and
    // draws it. The last argument says whether the area uses input.
    fn<void(int32, int32, Bool, Bool)>("probe_area_setup")(minW, minH, decorate, true);
    EXPECT_TRUE(host.commands().find(PROBE_AREA_COMMAND)->execute(host.documents().active()));
    // Takes the first open dialog, so a test that opens twice must close the earlier window before
    // the second call.
    hexaform::gui::Dialog* d = host.dialogs().openDialogs().at(0);
    return *host.dialogs().areaOf(*d, PROBE_AREA);
  }
  // A copy of the state at the moment of the call; ask again after further input.
  AreaSeen seen() { return fn<AreaSeen()>("probe_area_seen")(); }

  std::string line(const std::string& text) {
    // Emptied first, so out holds only this line's output, also for a failure message that prints
    // it afterwards.
    out.str("");
    std::string error;
    EXPECT_TRUE(driver.line(text, error)) << text << ": " << error;
    return out.str();
  }

  std::vector<int32> assertLines() {
    std::vector<int32> lines;
    for (auto& e : events("assert")) lines.push_back(e.fields["line"]);
    return lines;
  }

  hexaform::Plugin* plugin = nullptr;
  std::unique_ptr<testing_support::Library> probe;
  std::ostringstream out;
  hexaform::DialogDriver driver{host, out};
};

TEST_F(UserAreaTest, OpeningInitialisesSizesFillsAndDrawsTheArea) {
  UserArea& area = open();
  const AreaSeen s = seen();
  EXPECT_EQ(s.inits, 1);
  EXPECT_EQ(s.initValues, 1);
  EXPECT_EQ(s.draws, 1);
  EXPECT_EQ(s.sizedW, 240);  // the size asked for when the gadget was made
  EXPECT_EQ(s.sizedH, 60);
  EXPECT_EQ(area.width(), 240);
  auto draws = events("area-draw");
  ASSERT_EQ(draws.size(), 1u);
  // Regions include their last pixel: 240 by 60 runs from 0, 0 to 239, 59.
  EXPECT_EQ(draws[0].fields["region"], nlohmann::json({0, 0, 239, 59}));
  EXPECT_EQ(draws[0].fields["ops"][0], nlohmann::json({"pen", COLOR_AREA_BACKGROUND}));
  EXPECT_EQ(draws[0].fields["ops"][1], nlohmann::json({"rect", 0, 0, 239, 59}));
}

TEST_F(UserAreaTest, EachMessageReachesItsOperationWithItsAnswer) {
  UserArea& area = open();
  struct Case {
    int32 message;
    int32 answer;
  } cases[] = {{DLGMSG_TIMER, 1},   {DLGMSG_MINSIZE, 1},    {DLGMSG_INIT, 1},
               {DLGMSG_RESIZED, 1}, {DLGMSG_INITVALUES, 1}, {DLGMSG_DRAW, 1},
               {DLGMSG_INPUT, 1},   {DLGMSG_CHECKCLOSE, 0}, {0x12345678, 0}};
  // The table also holds messages answered 0: the question whether the window may close, and an ID
  // the area does not know.
  for (const Case& c : cases)
    EXPECT_EQ(host.dialogs().deliverToArea(area, Container{c.message, {}}), c.answer)
        << std::hex << c.message;
  Container core{DLGMSG_CORE, {}};
  core.set(DLGMSG_CORE_ID, hexaform::Variant(int32_t(55)));
  EXPECT_EQ(host.dialogs().deliverToArea(area, core), 1);
  const AreaSeen s = seen();
  EXPECT_EQ(s.coreId, 55);
  EXPECT_EQ(s.timers, 1);
  EXPECT_EQ(s.inits, 2);  // every 'bINI', unlike a dialog's
  // One from opening the window and one from the table above.
  EXPECT_EQ(s.initValues, 2);
  // An input the area does not use is answered 0.
  fn<void(int32, int32, Bool, Bool)>("probe_area_setup")(0, 0, true, false);
  // The new setting takes effect on the open area, without making it again.
  EXPECT_EQ(host.dialogs().deliverToArea(area, Container{DLGMSG_INPUT, {}}), 0);
}

TEST_F(UserAreaTest, AMinimumSizeIsSentOnlyWhenTheAreaHasOne) {
  UserArea& area = open();
  // A marker value: it survives only if the area sends no size in reply.
  area.minW = 77;
  host.dialogs().deliverToArea(area, Container{DLGMSG_MINSIZE, {}});
  EXPECT_EQ(area.minW, 77);  // nothing was sent
  // Without this, open() would answer the first window's area again.
  host.dialogs().close(*host.dialogs().openDialogs().at(0));

  UserArea& large = open(300, 90);
  EXPECT_EQ(large.minW, 300);
  EXPECT_EQ(large.width(), 300);  // the start size grows to the minimum
  // The height grows likewise, from 60 to 90.
  EXPECT_EQ(seen().sizedH, 90);
}

TEST_F(UserAreaTest, ADrawWithoutARegionDrawsTheEmptyCorner) {
  UserArea& area = open(0, 0, false);
  area.drawing = nlohmann::json::array();  // what opening drew
  host.dialogs().deliverToArea(area, Container{DLGMSG_DRAW, {}});
  // As both corners are included, this rectangle covers the single pixel at 0, 0.
  EXPECT_EQ(area.drawing, nlohmann::json::parse(R"([["pen", 1000], ["rect", 0, 0, 0, 0]])"));
}

TEST_F(UserAreaTest, LocalToGlobalConvertsOnlyTheCoordinatesGiven) {
  open();  // the window stands at (10, 20)
  int32 y = 5;
  // A null pointer leaves that coordinate out; y becomes 5 + 20 = 25.
  EXPECT_TRUE(fn<Bool(int32*, int32*)>("probe_area_local2global")(nullptr, &y));
  EXPECT_EQ(y, 25);
  int32 x = 1;
  EXPECT_TRUE(fn<Bool(int32*, int32*)>("probe_area_local2global")(&x, nullptr));
  EXPECT_EQ(x, 11);
}

TEST_F(UserAreaTest, PensAndTextColoursOfAnUnsupportedKindAreReportedAndChangeNothing) {
  UserArea& area = open();
  auto pen = fn<void(int32)>("probe_area_pen_value");
  area.drawing = nlohmann::json::array();
  pen(GEDATA_STRING);
  // An unsupported kind shows up as an assert event, known by the line number it carries.
  EXPECT_EQ(assertLines(), std::vector<int32>{1289});
  EXPECT_TRUE(area.drawing.empty());
  pen(GEDATA_VECTOR);
  pen(GEDATA_LONG);
  // A vector is recorded as its three components, a long as a single number.
  EXPECT_EQ(area.drawing, nlohmann::json::parse(R"([["pen", [0.5, 0.25, 1.0]], ["pen", 1000]])"));

  // Foreground and background are checked separately: a bad background is reported at a different
  // line for each foreground kind, and a bad foreground at a third.
  struct Case {
    int32 fg, bg, line;  // line 0: taken
  } cases[] = {{GEDATA_VECTOR, GEDATA_VECTOR, 0},    {GEDATA_VECTOR, GEDATA_LONG, 0},
               {GEDATA_LONG, GEDATA_VECTOR, 0},      {GEDATA_LONG, GEDATA_LONG, 0},
               {GEDATA_VECTOR, GEDATA_STRING, 1405}, {GEDATA_LONG, GEDATA_NONE, 1414},
               {GEDATA_STRING, GEDATA_LONG, 1417}};
  auto textcol = fn<void(int32, int32)>("probe_area_textcol_values");
  for (const Case& c : cases) {
    area.drawing = nlohmann::json::array();
    // The journal keeps the asserts of earlier rows, so each row is measured against the count
    // before it.
    const size_t asserts = events("assert").size();
    textcol(c.fg, c.bg);
    // A refused pair records nothing at all, not even the colour that was valid.
    EXPECT_EQ(area.drawing.size(), c.line ? 0u : 1u) << c.fg << "/" << c.bg;
    if (c.line) {
      ASSERT_EQ(events("assert").size(), asserts + 1);
      EXPECT_EQ(events("assert").back().fields["line"], c.line);
    }
  }
}

TEST_F(UserAreaTest, ClicksReachTheAreaWhichRedrawsAndRunsItsTimer) {
  UserArea& area = open();
  line("click 21101 30 12");
  EXPECT_EQ(seen().clicks, 1);
  EXPECT_EQ(seen().clickX, 30);
  EXPECT_EQ(seen().clickY, 12);
  EXPECT_EQ(events("area-draw").size(), 2u);  // its Redraw(false) drew it all again
  line("wait 200");
  // A lower bound, because the number of ticks within the wait depends on timing.
  EXPECT_GE(seen().timers, 2);
  // Still the opening draw and the click's redraw: the timer ticks drew nothing.
  EXPECT_EQ(area.draws, 2);
  // A redraw asked for from the area's side on another thread's behalf waits for the loop.
  fn<void(Bool)>("probe_area_redraw")(true);
  EXPECT_EQ(events("area-draw").size(), 2u);
  line("wait 20");
  // The pending redraw is carried out once the loop runs.
  EXPECT_EQ(events("area-draw").size(), 3u);
}

TEST_F(UserAreaTest, TheDriverShowsTheAreaAndSavesWhatItDrewAsAnImage) {
  open();
  line("click 21101 5 5");
  line("click 21101 5 5");
  EXPECT_NE(line("show").find("userarea 21101 = 240x60"), std::string::npos) << out.str();
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "area.png";
  line("save-area 21101 " + file.string());
  hexaform::Bitmap image;
  // Fatal on failure, as the pixel checks below need a loaded image.
  ASSERT_EQ(hexaform::readImage(file.string(), 0, image), IMAGERESULT_OK);
  EXPECT_EQ(image.width(), 240);
  EXPECT_EQ(image.height(), 60);
  const hexaform::Rgb background = image.pixel(120, 50);
  EXPECT_EQ(background, (hexaform::Rgb{58, 58, 58}));
  EXPECT_EQ(image.pixel(12, 15),
            (hexaform::Rgb{230, 153, 26}));  // the bar, half way after two clicks
  // The same row as the bar but beyond its end, so a bar drawn too long fails here.
  EXPECT_EQ(image.pixel(200, 15), background);
  EXPECT_EQ(image.pixel(0, 30), (hexaform::Rgb{51, 179, 255}));  // the frame
  int lit = 0;                                                   // the caption's glyphs
  for (int32 y = 28; y < 44; ++y)
    for (int32 x = 12; x < 70; ++x) lit += image.pixel(x, y).r > 150;
  // A rough count rather than exact pixels, so small differences in how glyphs are rendered do not
  // matter.
  EXPECT_GT(lit, 40);
}

// Custom GUIs -------------------------------------------------------------------------------------

TEST_F(UserAreaTest, ACustomGuiTakesItsLayoutModeAndHeightFromItsSettings) {
  // Layout modes 1 and 2 are kept, while 3 and -1 become 0. A height of -1 becomes 10, but 0 is
  // kept as a height of its own.
  struct Case {
    int32 laym, defh, mode, height;
  } cases[] = {{1, 30, 1, 30}, {2, -1, 2, 10}, {3, 5, 0, 5}, {-1, -1, 0, 10}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    void* gui = fn<void*(int32, int32, int32, Bool)>("probe_gui_new")(c.laym, c.defh, 1, true);
    EXPECT_EQ(fn<int32(void*)>("probe_gui_mode")(gui), c.mode) << c.laym;
    EXPECT_EQ(fn<int32(void*)>("probe_gui_height")(gui), c.height) << c.defh;
    EXPECT_EQ(fn<int32(void*)>("probe_gui_data_state")(gui), -1);
    // Made by the plug-in, so given back to the plug-in to delete.
    fn<void(void*)>("probe_gui_delete")(gui);
  }
}

TEST_F(UserAreaTest, TheLayoutModeChangesOnlyWhereTheTypeAllowsSwitching) {
  auto make = fn<void*(int32, int32, int32, Bool)>("probe_gui_new");
  auto set = fn<Bool(void*, int32)>("probe_gui_set_mode");
  auto mode = fn<int32(void*)>("probe_gui_mode");
  auto changes = fn<int32(void*)>("probe_gui_changes");
  void* switching = make(1, -1, 1, true);
  EXPECT_TRUE(set(switching, 1));  // the current mode: nothing to tell
  EXPECT_EQ(changes(switching), 0);
  EXPECT_TRUE(set(switching, 2));
  EXPECT_EQ(mode(switching), 2);
  EXPECT_EQ(changes(switching), 1);
  // Two ways to be fixed: either of the last two arguments being off is enough to refuse the
  // change, and a refusal leaves both mode and change count alone.
  for (void* fixed : {make(1, -1, 0, true), make(1, -1, 1, false)}) {
    EXPECT_FALSE(set(fixed, 2));
    EXPECT_EQ(mode(fixed), 1);
    EXPECT_EQ(changes(fixed), 0);
    fn<void(void*)>("probe_gui_delete")(fixed);
  }
  fn<void(void*)>("probe_gui_delete")(switching);
}

}  // namespace
