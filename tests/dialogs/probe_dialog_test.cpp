// A probe dialog built from the layer, opened by its plug-in's command through the real table
// and worked by the headless driver, as a user would from a script.
#include <sstream>

#include "dialog_probe.h"
#include "host_fixture.h"
#include "hosting/dialog_driver.h"
#include "library.h"

namespace {

using hexaform::JournalEvent;

// These tests open the probe plug-in's dialog in a test host, work it with text lines as a script
// would, and check the outcome from up to three sides: what the driver prints, what the host's
// journal recorded, and what the plug-in counted itself. The constructor loads the plug-in first,
// because openProbe() finds the dialog's command only once it is registered. Lines that name a
// gadget need an open dialog, so the tests assert openProbe() before they drive anything.
class ProbeDialogTest : public testing_support::HostTest {
 protected:
  ProbeDialogTest() {
    std::string error;
    plugin = host.load(DIALOG_PROBE_FOLDER, error);
    // ASSERT_ macros cannot be used in a constructor, so a failed load is recorded here and the
    // test body still runs.
    EXPECT_TRUE(plugin) << error;
    seen = std::make_unique<testing_support::Library>(DIALOG_PROBE);
  }

  // False means either that the command is not registered or that executing it failed; the null
  // check keeps the first case from crashing the test.
  bool openProbe() {
    const hexaform::Command* command = host.commands().find(PROBE_COMMAND);
    return command && command->execute(host.documents().active());
  }

  // Runs driver lines, failing the test on the first that fails; answers what they printed.
  std::string drive(const std::vector<std::string>& lines) {
    // Emptied on each call, so the answer holds only what these lines printed.
    out.str("");
    for (const auto& l : lines) {
      std::string error;
      // EXPECT_TRUE records a failure without leaving the loop, so the lines after a failing one
      // are still run.
      EXPECT_TRUE(driver.line(l, error)) << l << ": " << error;
    }
    return out.str();
  }

  int32 count(const char* name) { return seen->get<int32()>(name)(); }

  // The events of a kind that concern one gadget.
  std::vector<JournalEvent> about(const std::string& kind, int32 gadget) {
    std::vector<JournalEvent> found;
    for (auto& e : events(kind))
      if (e.fields.value("gadget", 0) == gadget) found.push_back(e);
    return found;
  }

  hexaform::Plugin* plugin = nullptr;
  std::unique_ptr<testing_support::Library> seen;
  std::ostringstream out;
  // Declared after out because the driver is handed that stream when it is constructed.
  hexaform::DialogDriver driver{host, out};
};

TEST_F(ProbeDialogTest, ShowPrintsTheVisibleTreeBuiltFromLayoutAndCalls) {
  ASSERT_TRUE(openProbe());
  ASSERT_EQ(events("dialog-open").size(), 1u);
  EXPECT_EQ(events("dialog-open")[0].fields["plugin"], PROBE_COMMAND);
  // The whole text is compared, so a change in order, indentation, caption or start value of a
  // gadget fails here.
  EXPECT_EQ(drive({"show"}),
            "dialog 1 (1059001.0) \"Probe Dialog\"\n"
            "  group 20000\n"
            "    image 20008 = (no image)\n"
            "    group 20001 (2 columns)\n"
            "      static \"Probe\"\n"
            "      button 20002 \"Press\"\n"
            "    filename 20003 = \"start.png\"\n"
            "    check 20004 \"Option\" = off\n"
            "    group 20005\n"
            "      static 20006 \"Ready\"\n"
            "    progress 20007 = 0% (idle)\n"
            "  group \"Actions\" (3 columns)\n"
            "    button 20010 \"Hide\"\n"
            "    button 20012 \"Read\"\n"
            "    button 20013 \"Timer\"\n"
            "    button 20014 \"Image\"\n"
            "    number 20015 = 25%\n");
}

TEST_F(ProbeDialogTest, APressReachesCommandAndItsAnswerIsShown) {
  ASSERT_TRUE(openProbe());
  const std::string shown = drive({"press 20002", "press 20002", "show"});
  EXPECT_EQ(count("probe_presses"), 2);
  EXPECT_NE(shown.find("static 20006 \"pressed 2\""), std::string::npos) << shown;
  ASSERT_EQ(about("dialog-input", PROBE_PRESS).size(), 2u);
  // The status may be written more than once; back() takes the latest value.
  EXPECT_EQ(about("dialog-value", PROBE_STATUS).back().fields["value"], "pressed 2");
}

TEST_F(ProbeDialogTest, ATypedPathComesBackThroughTheGetter) {
  ASSERT_TRUE(openProbe());
  // The path makes a round trip: typing sets it in the gadget, and pressing 20012 has the plug-in
  // read it and write it to the status text.
  const std::string shown = drive({"type 20003 out/frames.png", "press 20012", "show"});
  EXPECT_NE(shown.find("filename 20003 = \"out/frames.png\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("static 20006 \"path: out/frames.png\""), std::string::npos) << shown;
  EXPECT_EQ(about("dialog-input", PROBE_PATH).at(0).fields["value"], "out/frames.png");
}

TEST_F(ProbeDialogTest, TypedNumbersAreTakenInTheUnitShown) {
  ASSERT_TRUE(openProbe());
  const std::string shown = drive({"type 20015 40", "show"});
  EXPECT_NE(shown.find("number 20015 = 40%"), std::string::npos) << shown;
  // The dialog shows 40% while the journal holds the fraction 0.4.
  EXPECT_DOUBLE_EQ(about("dialog-input", PROBE_AMOUNT).at(0).fields["value"].get<double>(), 0.4);
  std::string error;
  EXPECT_FALSE(driver.line("type 20015 lots", error));
  EXPECT_FALSE(driver.line("type 20002 text", error));  // a button takes no typing
}

TEST_F(ProbeDialogTest, TheTimerTicksAtItsIntervalOnTheMainThread) {
  ASSERT_TRUE(openProbe());
  const std::string shown = drive({"press 20013", "tick 3", "show"});
  EXPECT_EQ(count("probe_ticks"), 3);
  EXPECT_EQ(count("probe_ticks_off_main"), 0);
  const auto ticks = events("dialog-timer");
  ASSERT_EQ(ticks.size(), 3u);
  for (size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(ticks[i].fields["tick"], int(i + 1));
    // Only a lower bound: the third tick may not come before three intervals have passed, but a
    // slow machine may deliver it later.
    EXPECT_GE(ticks[i].fields["ms"].get<int64_t>(), int64_t(PROBE_TIMER_MS * (i + 1)));
  }
  // Three ticks at 10% each.
  EXPECT_NE(shown.find("progress 20007 = 30%"), std::string::npos) << shown;
}

TEST_F(ProbeDialogTest, HidingAGroupTakesItOutOfWhatShowPrints) {
  ASSERT_TRUE(openProbe());
  const std::string before = drive({"show"});
  const std::string hidden = drive({"press 20010", "show"});
  const std::string again = drive({"press 20010", "show"});
  EXPECT_NE(before.find("group 20005"), std::string::npos);
  EXPECT_EQ(hidden.find("group 20005"), std::string::npos) << hidden;
  // The child text goes with its group, although only the group was hidden.
  EXPECT_EQ(hidden.find("20006"), std::string::npos) << hidden;
  EXPECT_EQ(again, before);
  const auto visible = about("dialog-visible", PROBE_GROUP_STATUS);
  ASSERT_EQ(visible.size(), 2u);
  EXPECT_EQ(visible[0].fields["visible"], false);
  EXPECT_EQ(visible[1].fields["visible"], true);
  std::string error;
  // The first press succeeds and hides the group a second time, which is what lets the right side
  // of the && run; pressing the text inside the hidden group must then fail. Had the first press
  // failed, the check for "hidden" below would catch it.
  EXPECT_FALSE(driver.line("press 20010", error) && driver.line("press 20006", error));
  EXPECT_NE(error.find("hidden"), std::string::npos) << error;
}

TEST_F(ProbeDialogTest, AClosedDialogGetsNoMoreTicks) {
  ASSERT_TRUE(openProbe());
  // The wait after the close gives a timer that outlived its dialog the chance to tick, which
  // would raise the count above 1.
  drive({"press 20013", "tick 1", "close", "wait 200"});
  EXPECT_EQ(count("probe_ticks"), 1);
  EXPECT_EQ(events("dialog-close").size(), 1u);
  std::string error;
  EXPECT_FALSE(driver.line("show", error));
  EXPECT_EQ(error, "no dialog is open");
}

TEST_F(ProbeDialogTest, ReopeningBuildsTheLayoutAgain) {
  ASSERT_TRUE(openProbe());
  drive({"close"});
  ASSERT_TRUE(openProbe());
  EXPECT_EQ(count("probe_layouts"), 2);
  EXPECT_NE(drive({"show"}).find("button 20002"), std::string::npos);
}

TEST_F(ProbeDialogTest, AnUnloadedPluginsWindowIsClosedFirst) {
  ASSERT_TRUE(openProbe());
  drive({"press 20013", "tick 1"});
  host.unload(plugin);
  EXPECT_EQ(events("dialog-close").size(), 1u);
  EXPECT_TRUE(host.dialogs().openDialogs().empty());
  // The condition is never met, so the loop runs for the full 120 ms, and a timer left behind by
  // the plug-in would add a second event.
  host.events().runUntil([] { return false; }, std::chrono::milliseconds(120));
  EXPECT_EQ(events("dialog-timer").size(), 1u);
}

TEST_F(ProbeDialogTest, UnknownLinesAndGadgetsAreErrors) {
  ASSERT_TRUE(openProbe());
  std::string error;
  EXPECT_FALSE(driver.line("fly away", error));
  EXPECT_EQ(error, "unknown command fly");
  EXPECT_FALSE(driver.line("press 31337", error));
  EXPECT_EQ(error, "press 31337: no such gadget");
  EXPECT_TRUE(driver.line("# a comment", error));
  EXPECT_TRUE(driver.line("", error));
}

TEST_F(ProbeDialogTest, AScriptStopsAtItsFirstFailingLine) {
  ASSERT_TRUE(openProbe());
  std::istringstream script("press 20002\npress 4242\npress 20002\n");
  EXPECT_FALSE(driver.run(script, false));
  // One press, not two: the line after the failing one was not run.
  EXPECT_EQ(count("probe_presses"), 1);
  EXPECT_NE(out.str().find("error: press 4242: no such gadget"), std::string::npos);
}

}  // namespace
