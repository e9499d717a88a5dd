// Keys from the terminal as keyboard events.
#include "app/terminal.h"

#include <gtest/gtest.h>

#include "app/input.h"

namespace {

// Decodes the bytes in a single call, then drains the queue until nextKey answers false, so the
// keys come back in the order they were typed.
std::vector<int32_t> keysOf(const std::string& bytes) {
  hexaform::Input input;
  hexaform::decodeKeys(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()),
                       input);
  std::vector<int32_t> keys;
  for (int32_t code; input.nextKey(BFM_INPUT_KEYBOARD, code);) keys.push_back(code);
  return keys;
}

TEST(TerminalKeysTest, EscapeAloneIsTheEscapeKeyAndSequencesOfOtherKeysAreDropped) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<int32_t> keys;
  };
  // An escape byte with nothing after it is the key itself. Followed by [ or O it opens a
  // sequence, dropped up to its final byte: of ESC [ 3 ~ x only the x remains.
  const Case cases[] = {
      {"escape", "\x1b", {KEY_ESC}},  {"letters", "ab", {'a', 'b'}},
      {"arrow up", "\x1b[A", {}},     {"arrow then escape", "\x1b[Bq\x1b", {'q', KEY_ESC}},
      {"function key", "\x1bOP", {}}, {"delete key", "\x1b[3~x", {'x'}},
  };
  for (const auto& c : cases) EXPECT_EQ(keysOf(c.bytes), c.keys) << c.name;
}

}  // namespace
