// Message boxes and debug output as the layer drives them.
#include "probe_test.h"

namespace {

class Notifications : public testing_support::ProbeTest {
 protected:
  Notifications() : ProbeTest(testing_support::supportLibrary("hxf_probe_plain")) {}
};

TEST_F(Notifications, QuestionIsTrueOnlyForYes) {
  // An answer can be scripted as a number or as a word: "6" and "yes" both count as yes. The other
  // numbers, 0 included, must all count as no.
  const std::pair<const char*, bool> answers[] = {{"6", true},  {"yes", true}, {"7", false},
                                                  {"1", false}, {"2", false},  {"0", false}};
  auto question = probe.get<Bool(const char*)>("probe_question");
  for (const auto& [answer, yes] : answers) {
    // Each question uses up one scripted answer, so the next is supplied just before the call.
    ASSERT_TRUE(host.messageBoxes().script(answer));
    EXPECT_EQ(question("Stop?") != 0, yes) << "answer " << answer;
  }
  auto boxes = events("message-box");
  ASSERT_EQ(boxes.size(), std::size(answers));
  EXPECT_EQ(boxes[0].fields["text"], "Stop?");
  EXPECT_EQ(boxes[0].fields["style"], 0x24);
}

TEST_F(Notifications, UnansweredBoxesTakeTheirStylesDefault) {
  probe.get<void(const char*)>("probe_message")("Saved.");
  EXPECT_FALSE(probe.get<Bool(const char*)>("probe_question")("Stop?"));
  auto boxes = events("message-box");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].fields["style"], 0x30);
  // Without a script, a plain message answers 1 and a question 7, which the test above shows to be
  // a no.
  EXPECT_EQ(boxes[0].fields["answer"], 1);
  EXPECT_EQ(boxes[1].fields["answer"], 7);
}

TEST_F(Notifications, DebugOutputOfAStringSaysNothing) {
  probe.get<void(const char*)>("probe_debug_out_string")("quiet");
  EXPECT_TRUE(events("debug").empty());
  // This second call shows that the journal does catch debug output, so the empty result before it
  // means something.
  probe.get<void(const char*)>("probe_debug_out")("loud");
  auto debug = events("debug");
  ASSERT_EQ(debug.size(), 1u);
  EXPECT_EQ(debug[0].fields["text"], "loud");
}

TEST_F(Notifications, BadScriptedAnswersAreRefused) {
  EXPECT_FALSE(host.messageBoxes().script("maybe"));
  // The whole text must be a valid answer; "6x" is not read as 6.
  EXPECT_FALSE(host.messageBoxes().script("6x"));
}

}  // namespace
