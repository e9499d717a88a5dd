// Commands reached by identifier through the host's command message, and message boxes built
// from string resources.
#include <stdexcept>
#include <thread>

#include "probe_fixture.h"

namespace {

// A host command that counts its runs.
constexpr int32 kCounting = 200001;

// The constructor registers a host command whose handler raises runs and reports success, since
// ++runs > 0 holds from the first run on. The handler captures this, so the count belongs to one
// fixture object and starts at 0 in each test.
class CommandCalls : public ResourceProbeTest {
 protected:
  int runs = 0;
  CommandCalls() {
    host.commands().registerHostCommand(kCounting, "Count Runs", "Counts how often it ran",
                                        [this](hexaform::scene::Document*) { return ++runs > 0; });
  }
};

TEST_F(CommandCalls, CallCommandRunsTheCommandOnTheMainThread) {
  fn<void(int32)>("probe_call_command")(kCounting);
  EXPECT_EQ(runs, 1);
  auto calls = events("call-command");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].fields["id"], kCounting);
  // The 7 is the second argument probe_call_command gives to CallCommand, so this shows that the
  // sub-identifier reaches the host beside the command's own.
  EXPECT_EQ(calls[0].fields["sub"], 7);
}

// The plug-in is built without exceptions: one that a host service throws stops at the table's
// edge as the entry's failure and one console line naming the entry, and the host goes on.
TEST_F(CommandCalls, AnExceptionInAHostServiceBecomesTheEntrysFailureAndOneConsoleLine) {
  constexpr int32 kThrowing = 200002;
  // The body has no return statement, so without the explicit bool the lambda's return type would
  // be deduced as void.
  host.commands().registerHostCommand(kThrowing, "Throw", "Throws",
                                      [](auto*) -> bool { throw std::runtime_error("no scene"); });
  ASSERT_TRUE(fn<Bool(int32)>("probe_send_run_command")(kCounting));
  EXPECT_FALSE(fn<Bool(int32)>("probe_send_run_command")(kThrowing));
  auto errors = events("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].fields["text"], "general_group::SendCoreMessage failed: no scene");
  // Sending again after the failure shows the entry still works: one run before the throw and one
  // after it make 2.
  EXPECT_TRUE(fn<Bool(int32)>("probe_send_run_command")(kCounting));
  EXPECT_EQ(runs, 2);
}

TEST_F(CommandCalls, CallCommandOffTheMainThreadSendsNothing) {
  std::thread job([&] {
    fn<void(int32)>("probe_call_command")(kCounting);
    EXPECT_FALSE(fn<Bool(int32)>("probe_command_enabled")(kCounting));
  });
  // The join comes before the checks, so runs and the events are read once the other thread has
  // finished.
  job.join();
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(events("call-command").empty());
}

TEST_F(CommandCalls, QueriesAnswerFromTheCommandRegistry) {
  EXPECT_TRUE(fn<Bool(int32)>("probe_command_enabled")(kCounting));
  EXPECT_FALSE(fn<Bool(int32)>("probe_command_checked")(kCounting));
  EXPECT_FALSE(fn<Bool(int32)>("probe_command_enabled")(4711));
  EXPECT_EQ(text<int32>("probe_command_name", kCounting), "Count Runs");
  EXPECT_EQ(text<int32>("probe_command_help", kCounting), "Counts how often it ran");
  EXPECT_EQ(text<int32>("probe_command_name", 4711), "");
  EXPECT_EQ(runs, 0);
}

TEST_F(CommandCalls, MachineFeaturesComeBackAsAContainer) {
  // The probe reads the container with -1 as its default, so a missing entry would show up as -1
  // instead of the core count.
  EXPECT_EQ(fn<int32()>("probe_machine_features_cores")(),
            int32(std::thread::hardware_concurrency()));
}

TEST_F(CommandCalls, ConsoleOutMarksItsLine) {
  fn<void(const char*)>("probe_console_out")("hello");
  auto lines = events("console");
  ASSERT_EQ(lines.size(), 1u);
  // The hex escape ends at the h, which is not a hex digit; a text starting with a to f would be
  // swallowed into the escape.
  EXPECT_EQ(lines[0].fields["text"], "\x01hello");
}

TEST_F(CommandCalls, MessageBoxesFromStringsFillTheirPlaceholders) {
  ASSERT_TRUE(fn<Bool(const char*)>("probe_global_init")(fixture("fixture").c_str()));
  fn<void(int32, const char*)>("probe_message")(5, "out/cam001");
  // The answer is scripted before the question is put, because the call returns with the decision
  // already made.
  host.messageBoxes().script("yes");
  EXPECT_TRUE(fn<Bool(int32, const char*, const char*)>("probe_question")(1, "3", "10"));
  auto boxes = events("message-box");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].fields["text"], "Saved to out/cam001.");
  EXPECT_EQ(boxes[0].fields["style"], 0x30);
  EXPECT_EQ(boxes[1].fields["text"], "Frame 3 of 10");
  EXPECT_EQ(boxes[1].fields["style"], 0x24);
  fn<void()>("probe_global_free")();
}

}  // namespace
