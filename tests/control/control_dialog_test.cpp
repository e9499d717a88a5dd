// The control dialog of the real plug-in, opened by its command and worked by the headless
// driver as an artist would: the wizard from a scene without a rig to a finished render, stop,
// the about box, and a dialog whose scene has been closed.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "host_fixture.h"
#include "hosting/dialog_driver.h"
#include "scene/document.h"
#include "scene/scene_file.h"

namespace {

namespace fs = std::filesystem;
using hexaform::scene::Document;
using hexaform::scene::FilePath;
using hexaform::scene::Time;

constexpr int32_t kControl = 1024745;

const char kFinished[] =
    "The Oculane render has finished.\nThe images are in the camera folders beside \n";

class ControlDialog : public testing_support::HostTest {
 protected:
  ControlDialog()
      : out(fs::temp_directory_path() /
            ("oculane-control-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    host.rendering().choose("null");
    std::string error;
    EXPECT_TRUE(host.load(testing_support::kPluginFolder, error)) << error;
    fs::remove_all(out);
  }
  ~ControlDialog() override {
    std::string error;
    driver.line("wait-jobs", error);
    fs::remove_all(out);
  }

  // The demo scene without the rig, open and active, rendering a frame range.
  Document& openDemo(int frames = 2) {
    auto read = hexaform::scene::loadScene(std::string(HEXAFORM_SOURCE_DIR) + "/examples/demo.hxf");
    EXPECT_TRUE(read.document) << read.error;
    Document& doc = host.documents().open(std::move(read.document));
    auto& settings = doc.activeRenderData()->settings;
    settings.set(RS_FRAMEMODE, FRAME_MODE_MANUAL);
    settings.set(RS_FRAMEFROM, Time(0, 1));
    settings.set(RS_FRAMETO, Time(frames - 1, 25));
    return doc;
  }
  bool openControl() { return host.commands().find(kControl)->execute(host.documents().active()); }
  bool mergeRig() { return host.commands().find(1024743)->execute(host.documents().active()); }

  // Runs driver lines, failing the test at the first that fails; answers what they printed.
  std::string drive(const std::vector<std::string>& lines) {
    printed.str("");
    for (const auto& l : lines) {
      std::string error;
      EXPECT_TRUE(driver.line(l, error)) << l << ": " << error;
    }
    return printed.str();
  }
  // The groups of the wizard that `show` lists, in the order it lists them.
  std::vector<int> shownSteps() {
    std::vector<int> steps;
    std::istringstream shown(drive({"show"}));
    for (std::string line; std::getline(shown, line);)
      for (int step : {10016, 10018, 10020, 10024})
        if (line.find("group " + std::to_string(step)) != std::string::npos) steps.push_back(step);
    return steps;
  }
  std::vector<std::string> messages() {
    std::vector<std::string> texts;
    for (const auto& e : events("message-box")) texts.push_back(e.fields["text"]);
    return texts;
  }
  static size_t count(Document& doc, const std::string& name) {
    size_t n = 0;
    doc.forEachObject([&](hexaform::scene::Object& o) { n += o.name == name; });
    return n;
  }
  static std::string outputPath(Document& doc) {
    return doc.activeRenderData()->settings.getPath(RS_PATH).text;
  }

  fs::path out;
  std::ostringstream printed;
  hexaform::DialogDriver driver{host, printed};
};

TEST_F(ControlDialog, TheWizardLeadsFromASceneWithoutRigToAFinishedRender) {
  Document& doc = openDemo();
  ASSERT_TRUE(openControl());
  EXPECT_EQ(shownSteps(), std::vector<int>{10016});
  EXPECT_NE(drive({"show"}).find("/res/header.tif"), std::string::npos);

  drive({"press 10017"});
  EXPECT_EQ(count(doc, "Oculane Camera 8"), 1u);
  EXPECT_EQ(shownSteps(), std::vector<int>{10018});

  drive({"press 10019"});
  EXPECT_EQ(shownSteps(), std::vector<int>{10020});

  const std::string shot = (out / "shot.png").string();
  drive({"type 10023 " + shot, "press 10021"});
  EXPECT_EQ(outputPath(doc), shot);
  EXPECT_EQ(shownSteps(), std::vector<int>{10024});

  // The finished message may come while the job is waited for: its answer is queued first.
  drive({"answer ok", "wait-jobs", "tick"});
  for (int c = 1; c <= 8; ++c)
    EXPECT_TRUE(fs::exists(out / ("cam00" + std::to_string(c)) / "shot0000.png")) << c;
  EXPECT_EQ(messages(), std::vector<std::string>{kFinished + shot});
  EXPECT_EQ(shownSteps(), std::vector<int>{10020});

  drive({"tick"});
  EXPECT_EQ(messages().size(), 1u) << "the finished message is shown once";

  // A sequence job from the same dialog after the render job: the display follows it.
  drive({"press 10022", "answer ok", "wait-jobs", "tick"});
  EXPECT_EQ(messages(), std::vector<std::string>(2, kFinished + shot));
  EXPECT_TRUE(fs::exists(out / "cam008" / "shot0001.png"));
  EXPECT_EQ(shownSteps(), std::vector<int>{10020});
}

TEST_F(ControlDialog, ARigWithoutItsControlObjectOrItsFrameShowsTheMergeStep) {
  for (const char* missing : {"World Oculane Control", "Oculane Frame"}) {
    Document& doc = openDemo();
    ASSERT_TRUE(mergeRig());
    // Renamed rather than removed: the frame and the cameras are children of the control.
    doc.findObject(missing)->name = "Renamed";
    ASSERT_TRUE(openControl());
    EXPECT_EQ(shownSteps(), std::vector<int>{10016}) << missing;
    drive({"close"});
  }
}

TEST_F(ControlDialog, EverySwitchOfTheControlObjectIsSetEachWithItsOwnEvent) {
  Document& doc = openDemo();
  ASSERT_TRUE(mergeRig());
  auto& data = doc.findObject("World Oculane Control")->userData;
  data.push_back({9, "Switch", int32_t{0}});
  ASSERT_TRUE(openControl());
  host.journal().clear();
  drive({"press 10019"});
  int switches = 0;
  for (const auto& entry : doc.findObject("World Oculane Control")->userData)
    if (entry.name == "Switch") switches += std::get<int32_t>(entry.value) == 1;
  EXPECT_EQ(switches, 2);
  const auto changes = events("event");
  ASSERT_EQ(changes.size(), 2u);
  for (const auto& e : changes) EXPECT_EQ(e.fields["flags"], 0);
  // Each switch is set as the user would set it.
  const auto sets = events("parameter-set");
  ASSERT_EQ(sets.size(), 2u);
  for (const auto& e : sets) {
    EXPECT_EQ(e.fields["node"], "object");
    EXPECT_EQ(e.fields["flags"], DESCFLAGS_SET_USERINTERACTION);
    EXPECT_EQ(e.fields["result"], true);
  }
}

TEST_F(ControlDialog, ARigThatIsOnOpensTheRenderStepWithTheScenesOutputPath) {
  Document& doc = openDemo();
  ASSERT_TRUE(mergeRig());
  doc.activeRenderData()->settings.set(RS_PATH, FilePath{"renders/frame.png"});
  ASSERT_TRUE(openControl());
  EXPECT_EQ(shownSteps(), std::vector<int>{10018});
  drive({"press 10019", "close"});

  // Opened again on the switched rig, it goes straight to the render step.
  ASSERT_TRUE(openControl());
  EXPECT_EQ(shownSteps(), std::vector<int>{10020});
  EXPECT_NE(drive({"show"}).find("filename 10023 = \"renders/frame.png\""), std::string::npos);
}

TEST_F(ControlDialog, StopAsksFirstAndAStoppedRenderReturnsToTheRenderStepWithoutMessage) {
  openDemo(2000);
  ASSERT_TRUE(mergeRig());
  ASSERT_TRUE(openControl());
  drive({"press 10019", "type 10023 " + (out / "long.png").string(), "press 10022"});

  drive({"answer no", "press 10028"});
  EXPECT_GT(host.threads().running(), 0u) << "no leaves the job running";
  EXPECT_EQ(shownSteps(), std::vector<int>{10024});

  drive({"answer yes", "press 10028", "wait-jobs", "tick"});
  EXPECT_EQ(shownSteps(), std::vector<int>{10020});
  EXPECT_EQ(messages(), std::vector<std::string>(2, "An Oculane render is running. Stop it?"));
}

// The real renderer's job reports to the open dialog while the timer ticks (the thread tests
// run this under ThreadSanitizer too).
TEST_F(ControlDialog, ARayTracedJobReportsToTheOpenDialogWhileItsTimerTicks) {
  host.rendering().choose("ray");
  Document& doc = openDemo(3);
  doc.activeRenderData()->settings.set(RS_WIDTH, 64);
  doc.activeRenderData()->settings.set(RS_HEIGHT, 36);
  ASSERT_TRUE(mergeRig());
  ASSERT_TRUE(openControl());
  drive({"press 10019", "type 10023 " + (out / "ray.png").string(), "press 10021", "answer ok",
         "tick 2", "wait-jobs", "tick"});
  EXPECT_TRUE(fs::exists(out / "cam008" / "ray0002.png"));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(shownSteps(), std::vector<int>{10020});
  EXPECT_FALSE(events("dialog-value").empty());
  EXPECT_TRUE(events("dialog-refused").empty()) << "no dialog call off the main thread";
}

TEST_F(ControlDialog, TheHeaderOpensTheAboutBox) {
  openDemo();
  ASSERT_TRUE(openControl());
  drive({"answer ok", "press 10032"});
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "OculaneCamera® for Hexaform®\n\n"
                            "Copyright © 2026 the Oculane developers. Made for eight-view "
                            "displays.\n\n"
                            "For more information visit:\nhttps://oculane.example/hexaform"});
}

TEST_F(ControlDialog, TheRigIsMergedIntoTheDialogsSceneEvenWhenAnotherIsActive) {
  Document& own = openDemo();
  ASSERT_TRUE(openControl());
  Document& other = openDemo();
  ASSERT_EQ(host.documents().active(), &other);
  drive({"press 10017"});
  EXPECT_EQ(count(own, "World Oculane Control"), 1u);
  EXPECT_EQ(count(other, "World Oculane Control"), 0u);
  EXPECT_EQ(shownSteps(), std::vector<int>{10018});
}

TEST_F(ControlDialog, ADialogWhoseSceneWasClosedTellsSoAndItsTimerStopsAfterItsJob) {
  Document& doc = openDemo(40);
  ASSERT_TRUE(mergeRig());
  ASSERT_TRUE(openControl());
  drive({"press 10019", "type 10023 " + (out / "shot.png").string(), "press 10021"});
  ASSERT_TRUE(host.documents().release(&doc));

  // The job renders its own copy and goes on; the dialog follows it, then stops its timer at
  // its first tick after the job (which may come while the job is waited for).
  drive({"wait-jobs", "wait 1500"});
  hexaform::gui::Dialog* dialog = driver.current();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(host.dialogs().timer(*dialog).has_value());
  EXPECT_TRUE(fs::exists(out / "cam008" / "shot0039.png"));

  EXPECT_EQ(shownSteps(), std::vector<int>{10020});
  EXPECT_TRUE(messages().empty()) << "no finished message for a scene that is gone";

  drive({"answer ok", "press 10021"});
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find("has been closed"), std::string::npos) << messages()[0];
  EXPECT_EQ(host.threads().running(), 0u) << "no job starts on a closed scene";
}

TEST_F(ControlDialog, EveryPickOfTheCommandOpensADialogOfItsOwn) {
  openDemo();
  ASSERT_TRUE(openControl());
  ASSERT_TRUE(openControl());
  EXPECT_EQ(host.dialogs().openDialogs().size(), 2u);
  drive({"close"});
  // The closed one is released at the next pick; the plug-in's end releases the rest.
  ASSERT_TRUE(openControl());
  EXPECT_EQ(host.dialogs().openDialogs().size(), 2u);
}

// The plug-in from a copy of its folder whose dialog layout is changed or taken away.
class ControlLayout : public testing_support::HostTest {
 protected:
  ControlLayout()
      : folder(fs::temp_directory_path() /
               ("oculane-layout-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(folder);
    fs::copy(testing_support::kPluginFolder, folder, fs::copy_options::recursive);
  }
  ~ControlLayout() override { fs::remove_all(folder); }

  // Loads the copy and opens the control dialog on an empty scene; answers whether it opened.
  bool openControl() {
    std::string error;
    EXPECT_TRUE(host.load(folder.string(), error)) << error;
    host.documents().open(Document::makeNew());
    return host.commands().find(kControl)->execute(host.documents().active());
  }

  fs::path folder;
};

TEST_F(ControlLayout, WithoutItsLayoutTheDialogStaysClosed) {
  fs::remove(folder / "res" / "dialogs" / "control.json");
  EXPECT_FALSE(openControl());
  EXPECT_FALSE(events("dialog-layout-failed").empty());
  EXPECT_TRUE(host.dialogs().openDialogs().empty());
}

TEST_F(ControlLayout, ALayoutWithoutTheHeaderImageStillOpens) {
  const fs::path layout = folder / "res" / "dialogs" / "control.json";
  std::ifstream in(layout);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string header = "{\"kind\": \"image\", \"id\": 10032},";
  ASSERT_NE(text.find(header), std::string::npos);
  text.erase(text.find(header), header.size());
  std::ofstream(layout) << text;

  ASSERT_TRUE(openControl());
  std::ostringstream shown;
  hexaform::DialogDriver driver{host, shown};
  std::string error;
  ASSERT_TRUE(driver.line("show", error)) << error;
  EXPECT_EQ(shown.str().find("image"), std::string::npos) << shown.str();
  EXPECT_NE(shown.str().find("group 10016"), std::string::npos) << shown.str();
}

}  // namespace
