// The clipboard as plug-ins share it.
#include "general_probe_fixture.h"

namespace {

using ClipboardTest = GeneralProbeTest;

TEST_F(ClipboardTest, EmptyUntilTextIsCopied) {
  EXPECT_EQ(call<int32()>("gprobe_clipboard_type")(), CLIPBOARDTYPE_EMPTY);
  EXPECT_EQ(call<int32()>("gprobe_clipboard_owner")(), 0);
  // Starts zeroed, so "unchanged" can only come from the probe, which presets its String with it.
  // Reading it back shows that a failed fetch leaves the caller's text alone.
  char text[64] = {};
  EXPECT_FALSE(call<Bool(char*, int32)>("gprobe_clipboard_text")(text, sizeof text));
  EXPECT_STREQ(text, "unchanged");
}

TEST_F(ClipboardTest, TextAndOwnerRoundTripAndTheLatestCopyWins) {
  auto copy = call<Bool(const char*, int32)>("gprobe_clipboard_copy");
  ASSERT_TRUE(copy("first", 1024741));
  // The literal is split because a hex escape takes in as many hex digits as follow: \x9F directly
  // before "e" would be read as \x9Fe.
  ASSERT_TRUE(
      copy("Gr\xC3\xBC\xC3\x9F"
           "e, cam001",
           1024743));
  char text[64] = {};
  ASSERT_TRUE(call<Bool(char*, int32)>("gprobe_clipboard_text")(text, sizeof text));
  EXPECT_STREQ(text,
               "Gr\xC3\xBC\xC3\x9F"
               "e, cam001");
  EXPECT_EQ(call<int32()>("gprobe_clipboard_type")(), CLIPBOARDTYPE_STRING);
  EXPECT_EQ(call<int32()>("gprobe_clipboard_owner")(), 1024743);
  // Owner 0 is also what an empty clipboard reports, so the type, not the owner, tells whether
  // there is a text.
  ASSERT_TRUE(copy("", 0));
  EXPECT_EQ(call<int32()>("gprobe_clipboard_type")(), CLIPBOARDTYPE_STRING)
      << "an empty text is still a text";
  EXPECT_EQ(call<int32()>("gprobe_clipboard_owner")(), 0);
}

}  // namespace
