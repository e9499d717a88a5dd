// Modal, sub- and progress dialogs of the probe plug-in, opened by its commands through the
// real table: the modal ones block their command while the driver works them from a script.
#include <cmath>
#include <limits>
#include <sstream>
#include <thread>

#include "dialog_probe.h"
#include "host_fixture.h"
#include "hosting/dialog_driver.h"
#include "library.h"
#include "modal_probe.h"

namespace {

using namespace std::chrono_literals;

// The probe is loaded twice over: as a plug-in, so that its commands can be run, and as a plain
// library, so that its C functions can be called. The tests rely on both sharing one state: what a
// command's dialog leaves behind is read back through `fn`.
class ModalDialogTest : public testing_support::HostTest {
 protected:
  ModalDialogTest() {
    std::string error;
    plugin = host.load(DIALOG_PROBE_FOLDER, error);
    EXPECT_TRUE(plugin) << error;
    probe = std::make_unique<testing_support::Library>(DIALOG_PROBE);
  }

  template <class F>
  F* fn(const char* name) {
    return probe->get<F>(name);
  }

  // Runs a command whose modal window takes the lines of `script`; answers what was printed.
  std::string runWith(int32 command, const std::string& script) {
    std::istringstream in(script);
    driver.attach(in, false);
    const hexaform::Command* c = host.commands().find(command);
    // A command that is not registered fails the expectation here instead of being called through
    // null.
    EXPECT_TRUE(c && c->execute(host.documents().active()));
    // `out` belongs to the fixture and is not cleared, so a second run in the same test would also
    // answer the text of the first.
    return out.str();
  }

  // Answers a copy of the worker's state at this moment. Call it again to see any progress.
  ProgressSteer steer() { return fn<ProgressSteer()>("probe_progress_seen")(); }

  std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (auto& e : events("message-box")) texts.push_back(e.fields["text"]);
    return texts;
  }

  hexaform::Plugin* plugin = nullptr;
  std::unique_ptr<testing_support::Library> probe;
  // Declared before the driver, which prints into it, so that it is built first and destroyed
  // last.
  std::ostringstream out;
  hexaform::DialogDriver driver{host, out};
};

TEST_F(ModalDialogTest, EveryRangeKindPassesOnlyWhatItsConditionAllows) {
  // Comparisons with NaN are false except for "not equal", so NaN fails the range kinds below and
  // passes CHECKRANGE_NOT_EQUAL.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    int32 kind;
    // Kinds with a single limit take it from `min`, even the BELOW ones: CHECKRANGE_BELOW_OR_AT
    // with value 1, min 0 and max 9 fails because 1 is above 0, although it is below 9.
    double val, min, max;
    bool passes;
  } cases[] = {
      {CHECKRANGE_ABOVE, 1, 0, 0, true},
      {CHECKRANGE_ABOVE, 0, 0, 0, false},
      {CHECKRANGE_ABOVE_OR_AT, 0, 0, 0, true},
      {CHECKRANGE_ABOVE_OR_AT, -1, 0, 0, false},
      {CHECKRANGE_BELOW, -1, 0, 9, true},
      {CHECKRANGE_BELOW, 0, 0, 9, false},
      {CHECKRANGE_BELOW_OR_AT, 0, 0, 9, true},
      {CHECKRANGE_BELOW_OR_AT, 1, 0, 9, false},
      {CHECKRANGE_INSIDE, 5, 0, 10, true},
      {CHECKRANGE_INSIDE, 0, 0, 10, false},
      {CHECKRANGE_INSIDE, 10, 0, 10, false},
      {CHECKRANGE_INSIDE_OR_AT, 0, 0, 10, true},
      {CHECKRANGE_INSIDE_OR_AT, 10, 0, 10, true},
      {CHECKRANGE_INSIDE_OR_AT, 11, 0, 10, false},
      {CHECKRANGE_INSIDE_OR_AT_MIN, 0, 0, 10, true},
      {CHECKRANGE_INSIDE_OR_AT_MIN, 10, 0, 10, false},
      {CHECKRANGE_INSIDE_OR_AT_MAX, 0, 0, 10, false},
      {CHECKRANGE_INSIDE_OR_AT_MAX, 10, 0, 10, true},
      {CHECKRANGE_NOT_EQUAL, 3, 3, 0, false},
      {CHECKRANGE_NOT_EQUAL, 3.5, 3, 0, true},
      {CHECKRANGE_ABOVE, nan, 0, 0, false},
      {CHECKRANGE_INSIDE_OR_AT, nan, 0, 10, false},
      {CHECKRANGE_NOT_EQUAL, nan, 0, 0, true},
      {9, 5, 0, 10, false},
      {-1, 5, 0, 10, false},
  };
  auto passes = fn<Bool(int32, double, double, double, int32)>("probe_range_passes");
  int failing = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(bool(passes(c.kind, c.val, c.min, c.max, CHECKFORMAT_LENGTH)), c.passes)
        << "kind " << c.kind << " value " << c.val;
    // Counts the rows expected to fail, 14 of the 25. The unknown kinds 9 and -1 are among them,
    // so they must bring up a message too.
    failing += !c.passes;
  }
  // Each failing check told the user once.
  EXPECT_EQ(boxTexts().size(), size_t(failing));
}

TEST_F(ModalDialogTest, AnIntegerCheckShowsItsLimitsAsIntegers) {
  auto passes = fn<Bool(int32, int32, int32, int32)>("probe_range_passes_long");
  EXPECT_FALSE(passes(CHECKRANGE_INSIDE, 0, 0, 10));
  // The passing check must add no message, which is why the list below holds a single text.
  EXPECT_TRUE(passes(CHECKRANGE_INSIDE_OR_AT, 0, 0, 10));
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{"Please enter a value greater than 0 and less than 10."});
}

TEST_F(ModalDialogTest, ConfirmIsRefusedWhileAValueFailsAndOneMessageNamesTheFirst) {
  // Both fields fail on the first confirm; the count alone on the second.
  const std::string shown = runWith(PROBE_RANGE_COMMAND,
                                    "press 1\n"
                                    "show\n"
                                    "type 21002 25\n"
                                    "press 1\n"
                                    "type 21001 40\n"
                                    "press 1\n");
  // Three confirms give two messages: the first press stops at the count although both fields
  // fail, the second fails on the count alone, and the third passes with 40 and 25.
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Please enter a value between 1 and 100.",
                                                  "Please enter a value between 1 and 100."}));
  // The refused value stays in the field as it was; it is not moved to the nearest limit.
  EXPECT_NE(shown.find("number 21001 = 0"), std::string::npos) << shown;
  auto focus = events("dialog-focus");  // always the count, the first that failed
  ASSERT_EQ(focus.size(), 2u);
  for (auto& e : focus) EXPECT_EQ(e.fields["gadget"], PROBE_COUNT);
  EXPECT_EQ(fn<int32()>("probe_range_open_result")(), 1);
  EXPECT_EQ(events("dialog-close").size(), 1u);
  EXPECT_EQ(events("dialog-open")[0].fields["type"], DLG_TYPE_BLOCKING);
}

TEST_F(ModalDialogTest, CancelAlwaysClosesAndOpenAnswersFalse) {
  // The fields are still out of range at the second press, so cancelling must skip the check that
  // refused the confirm.
  runWith(PROBE_RANGE_COMMAND, "press 1\npress 2\n");  // a failed confirm, then cancel
  EXPECT_EQ(fn<int32()>("probe_range_open_result")(), 0);
  EXPECT_EQ(fn<int32()>("probe_range_result")(), 0);
  EXPECT_EQ(events("dialog-close").size(), 1u);
}

TEST_F(ModalDialogTest, AskCloseKeepsAConfirmedWindowOpenButNotACancelledOne) {
  // Set before the command runs, since runWith returns only after the modal window is done. The
  // values 5 and 10 pass their checks, which leaves AskClose as the one thing that can refuse the
  // confirm.
  fn<void(Bool)>("probe_range_keep_open")(true);
  runWith(PROBE_RANGE_COMMAND, "type 21001 5\ntype 21002 10\npress 1\nshow\npress 2\n");
  EXPECT_EQ(events("dialog-close-refused").size(), 1u);
  EXPECT_NE(out.str().find("dialog 1 (0.0) \"Ranges\""), std::string::npos) << out.str();
  EXPECT_EQ(fn<int32()>("probe_range_open_result")(), 0);
}

TEST_F(ModalDialogTest, TheUsersCloseOfAModalWindowIsACancel) {
  // The field 21002 is left at its failing start value, so a close treated as a confirm would have
  // been refused.
  runWith(PROBE_RANGE_COMMAND, "type 21001 5\nclose\n");
  EXPECT_EQ(fn<int32()>("probe_range_open_result")(), 0);
  EXPECT_TRUE(events("dialog-close-refused").empty());
}

TEST_F(ModalDialogTest, ASubDialogsOutOfRangeValueKeepsItsParentOpen) {
  // This window does not block its command, so the script is empty and the lines are given to the
  // driver one at a time afterwards.
  runWith(PROBE_HOLDER_COMMAND, "");
  std::string error;
  ASSERT_TRUE(driver.line("show", error)) << error;
  EXPECT_NE(out.str().find("  subdialog 21005\n    number 21003 = 500\n"), std::string::npos)
      << out.str();
  // The 500 in the sub-dialog fails its range, and that refuses the close of the whole window.
  // After 50 is typed the same line succeeds.
  EXPECT_FALSE(driver.line("close", error));
  EXPECT_EQ(events("dialog-close-refused").size(), 1u);
  ASSERT_TRUE(driver.line("type 21003 50", error)) << error;  // reaches the sub-dialog
  ASSERT_TRUE(driver.line("close", error)) << error;
  EXPECT_TRUE(host.dialogs().openDialogs().empty());
  EXPECT_EQ(events("dialog-close").size(), 2u);  // the sub-dialog went with its window
}

// The progress dialog ---------------------------------------------------------------------------

class ProgressDialogTest : public ModalDialogTest {
 protected:
  // The steering state lives in the probe and not in the fixture, so what an earlier run asked for
  // has to be cleared before a window opens.
  ProgressDialogTest() { fn<void()>("probe_progress_reset")(); }

  // Opens the progress dialog with `body` run while it is open, driver lines at hand; then
  // the loop turns until the window has closed.
  void openWhile(const std::function<void()>& body) {
    // The loop must be in place before the command is executed, because execute blocks in it while
    // the window is open.
    host.dialogs().setModalLoop([&](hexaform::gui::Dialog& d) {
      // The body may close the window and end the dialog's life, so only its serial is kept and
      // the dialog is looked up afresh on each turn. Both a missing dialog and one no longer open
      // count as closed.
      const int32 serial = d.serial;
      body();
      auto closed = [&] {
        hexaform::gui::Dialog* live = host.dialogs().bySerial(serial);
        return !live || !live->open;
      };
      // The limit turns a window that never closes into a failed test instead of a hang.
      EXPECT_TRUE(host.events().runUntil(closed, 5s));
    });
    host.commands().find(PROBE_PROGRESS_COMMAND)->execute(host.documents().active());
  }

  void line(const std::string& text) {
    std::string error;
    EXPECT_TRUE(driver.line(text, error)) << text << ": " << error;
  }

  // Waits (the loop not turning) until the worker reports `what`.
  template <class Pred>
  bool workerSays(Pred what) {
    // Up to 2000 rounds of at least 1 ms, so about two seconds or more before giving up. No tick
    // happens meanwhile, so `what` must be something the worker can reach without one.
    for (int i = 0; i < 2000; ++i) {
      if (what(steer())) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }
};

TEST_F(ProgressDialogTest, ThePercentageShowsZeroUntilSetThenTruncatedAndAFinishedRunIsTrue) {
  openWhile([&] {
    line("tick 2");
    line("show");
    // The value is in tenths of a percent: 999 shows as 99.9% in the bar, and as 99% in the text
    // because it is cut and not rounded to 100%.
    fn<void(int32)>("probe_progress_percent")(999);
    std::this_thread::sleep_for(20ms);  // the worker sets it on its next round
    line("tick 1");
    line("show");
    fn<void()>("probe_progress_finish")();
  });
  const std::string shown = out.str();
  const std::string zero = "    static 1000 \"0%\"\n";
  const std::string late = "    static 1000 \"99%\"\n";
  ASSERT_NE(shown.find(zero), std::string::npos) << shown;
  // The search starts where "0%" was found, which proves the order of the two texts as well as
  // their presence.
  EXPECT_NE(shown.find(late, shown.find(zero)), std::string::npos) << shown;
  EXPECT_NE(shown.find("progress 1001 = 99.9%"), std::string::npos) << shown;
  EXPECT_EQ(fn<int32()>("probe_progress_open_result")(), 1);
  EXPECT_EQ(events("dialog-open")[0].fields["type"], DLG_TYPE_BLOCKING);
  // The bar stopped when the work was done.
  auto values = events("dialog-value");
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.back().fields["running"], false);
  EXPECT_EQ(steer().workReturned, 1);
}

TEST_F(ProgressDialogTest, ACancelWaitsForTheWorkAndOpenAnswersFalse) {
  openWhile([&] {
    // Without this wait the cancel could arrive before the work has begun, and the checks after it
    // would prove nothing.
    ASSERT_TRUE(workerSays([](const ProgressSteer& s) { return s.workRunning == 1; }));
    line("press 2");
    // The press came back only once DoWork had returned.
    EXPECT_EQ(steer().workReturned, 1);
    EXPECT_EQ(steer().workRunning, 0);
  });
  EXPECT_EQ(fn<int32()>("probe_progress_open_result")(), 0);
}

TEST_F(ProgressDialogTest, AHandedOverFunctionRunsOnTheMainThreadAtATick) {
  openWhile([&] {
    fn<void()>("probe_progress_want_call")();
    // The worker has to be waiting in its call before the tick, or the tick would find nothing to
    // serve.
    ASSERT_TRUE(workerSays([](const ProgressSteer& s) { return s.inCall == 1; }));
    line("tick 1");
    // The tick runs the function, but the worker still has to wake and record the answer, hence a
    // second wait.
    EXPECT_TRUE(workerSays([](const ProgressSteer& s) { return s.callAnswer != 0; }));
    fn<void()>("probe_progress_finish")();
  });
  EXPECT_EQ(steer().callAnswer, 1);
  EXPECT_EQ(steer().callOnMain, 1);
  EXPECT_EQ(fn<int32()>("probe_progress_open_result")(), 1);
}

TEST_F(ProgressDialogTest, AHandOverPendingWhenTheWorkerIsEndedAnswersNull) {
  openWhile([&] {
    fn<void()>("probe_progress_want_call")();
    ASSERT_TRUE(workerSays([](const ProgressSteer& s) { return s.inCall == 1; }));
    // The press waits for the worker while the worker waits for a tick that cannot come, so the
    // pending call must be released with null for either to go on.
    line("press 2");  // no tick served the call
  });
  // The probe records 2 for a null answer, against 1 for a served call; 0 means no answer yet.
  EXPECT_EQ(steer().callAnswer, 2);
  EXPECT_EQ(steer().callOnMain, 0);
  EXPECT_EQ(fn<int32()>("probe_progress_open_result")(), 0);
}

TEST_F(ProgressDialogTest, OpeningAgainStartsTheWorkAnew) {
  openWhile([&] { fn<void()>("probe_progress_finish")(); });
  EXPECT_EQ(fn<int32()>("probe_progress_open_result")(), 1);
  // Clears the finish request of the first run, which would otherwise end the second at once. It
  // leaves `opened` alone, so that count reaches 2 below.
  fn<void()>("probe_progress_reset")();
  openWhile([&] {
    EXPECT_EQ(steer().workReturned, 0);
    fn<void()>("probe_progress_finish")();
  });
  EXPECT_EQ(steer().opened, 2);
  EXPECT_EQ(steer().workReturned, 1);
  EXPECT_EQ(fn<int32()>("probe_progress_open_result")(), 1);
}

TEST_F(ProgressDialogTest, AStopRequestOfAModalDialogStopsNoThreads) {
  openWhile([&] {
    ASSERT_TRUE(workerSays([](const ProgressSteer& s) { return s.workRunning == 1; }));
    hexaform::gui::Dialog* d = host.dialogs().openDialogs().at(0);
    EXPECT_EQ(host.dialogs().deliver(*d, hexaform::Container{DLGMSG_INTA, {}}), 0);
    // Gives a worker that was wrongly told to stop the time to return before its state is read.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(steer().workRunning, 1);  // the work goes on
    fn<void()>("probe_progress_finish")();
  });
  EXPECT_EQ(fn<int32()>("probe_progress_open_result")(), 1);
}

}  // namespace
