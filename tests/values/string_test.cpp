// String as the plug-in uses it: positions in characters, ranges brought into the text.
#include "layer_fixture.h"

namespace {

using StringTest = LayerTest;

// Start and end select the part of the inserted text to use, and both positions are included.
struct InsertCase {
  int32 pos;
  const char* insert;
  int32 start, end;
  const char* expected;
};

TEST_F(StringTest, InsertTakesARangeOfTheOtherText) {
  // The range 1..2 of "xyz" is "yz" and 0..0 is "x", while an end of -1 reads to the end.
  // Positions outside "Hello" are clamped, so 99 appends and -3 puts the text in front. A start
  // after the end selects nothing and leaves "Hello" as it was.
  const InsertCase cases[] = {
      {0, "ab", -1, -1, "abHello"}, {5, "ab", -1, -1, "Helloab"}, {2, "xyz", 1, 2, "Heyzllo"},
      {2, "xyz", 0, 0, "Hexllo"},   {2, "xyz", 1, -1, "Heyzllo"}, {99, "!", -1, -1, "Hello!"},
      {-3, "!", -1, -1, "!Hello"},  {1, "xyz", 2, 1, "Hello"},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.pos << " " << c.insert << " " << c.start << ".." << c.end);
    String s("Hello");
    s.Insert(c.pos, String(c.insert), c.start, c.end);
    EXPECT_EQ(Text(s), c.expected);
  }
}

TEST_F(StringTest, InsertIntoItself) {
  String s("Hello");
  // The text is source and target at once: "H", then the full "Hello", then "ello". The source
  // must be read as it was before the insertion.
  s.Insert(1, s);
  EXPECT_EQ(Text(s), "HHelloello");
}

TEST_F(StringTest, RemoveAndSubStringStayInsideTheText) {
  struct Case {
    int32 pos, count;
    const char* removed;
    const char* sub;
  };
  // A count of -1 or one that is too large runs to the end. Position 9 lies past the text and
  // selects nothing. Position -2 is moved to 0 without shortening the count, so one character,
  // "H", is still taken.
  const Case cases[] = {
      {1, 2, "Hlo", "el"}, {3, -1, "Hel", "lo"}, {4, 99, "Hell", "o"},
      {9, 1, "Hello", ""}, {0, 0, "Hello", ""},  {-2, 1, "ello", "H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pos << "," << c.count);
    String s("Hello");
    // SubString is checked first, because Remove changes the text both of them work on.
    EXPECT_EQ(Text(s.SubString(c.pos, c.count)), c.sub);
    EXPECT_EQ(Text(s), "Hello");
    s.Remove(c.pos, c.count);
    EXPECT_EQ(Text(s), c.removed);
  }
}

TEST_F(StringTest, FindFromAStartPosition) {
  const String s("abcabc");
  int32 pos = -7;
  EXPECT_TRUE(s.Find(String("bc"), &pos));
  EXPECT_EQ(pos, 1);
  // The search starts at 2, but the position found is counted from the start of the text, so it is
  // 4 and not 2.
  EXPECT_TRUE(s.Find(String("bc"), &pos, 2));
  EXPECT_EQ(pos, 4);
  pos = -7;
  // From position 5 just the final "c" is left, too short for "bc".
  EXPECT_FALSE(s.Find(String("bc"), &pos, 5));
  EXPECT_FALSE(s.Find(String("x"), &pos));
  EXPECT_EQ(pos, -7);  // untouched when not found
}

TEST_F(StringTest, CompareAndCompareRange) {
  EXPECT_EQ(String("abc").Compare(String("abc")), 0);
  EXPECT_NE(String("abc").Compare(String("abd")), 0);
  EXPECT_NE(String("ab").Compare(String("abc")), 0);
  EXPECT_NE(String("abc").Compare(String()), 0);

  const String name("render.tif");
  // The count limits the range taken from this text, not the other operand: 3 characters from
  // position 3 are "der", but 2 are "de", which differs. A count of -1 takes the rest, here "tif"
  // from position 7.
  EXPECT_EQ(name.CompareRange(String("der"), 3, 3), 0);
  EXPECT_NE(name.CompareRange(String("der"), 3, 2), 0);
  EXPECT_EQ(name.CompareRange(String("tif"), -1, 7), 0);
  EXPECT_NE(name.CompareRange(String("tif"), 2, 7), 0);
}

TEST_F(StringTest, PositionsCountCharactersNotBytes) {
  const String s(
      "Gr\xC3\xBC\xC3\x9F"
      "e");  // five characters, seven bytes
  EXPECT_EQ(s.GetLength(), 5);
  EXPECT_EQ(s.GetTextLength(), 7);
  EXPECT_EQ(Text(s.SubString(2, 2)), "\xC3\xBC\xC3\x9F");

  char small[4];  // room for "Gr" and half of the third character
  // The terminator takes one of the four bytes. The three left hold "Gr" and one byte of a
  // two-byte character, so that byte is dropped.
  s.GetText(small, sizeof small);
  EXPECT_STREQ(small, "Gr");  // cut before the character, never inside it
}

TEST_F(StringTest, SystemCharacterSetIsUtf8Too) {
  String s;
  // A count of -1 reads up to the terminator. The first character takes two bytes, so ten bytes
  // make nine characters.
  s.SetText("\xC2\xA9 Oculane", -1, 4);
  EXPECT_EQ(s.GetLength(), 9);
  s.SetText("abcdef", 3, 0);
  EXPECT_EQ(Text(s), "abc");
}

TEST_F(StringTest, IntToStringGivesTheDecimalDigits) {
  EXPECT_EQ(Text(String::IntToString(0)), "0");
  EXPECT_EQ(Text(String::IntToString(-42)), "-42");
  // The lowest int32 has no positive counterpart in that type, so digits taken after a plain
  // negation would overflow.
  EXPECT_EQ(Text(String::IntToString(-2147483647 - 1)), "-2147483648");
}

TEST_F(StringTest, ConcatenationLeavesBothOperands) {
  const String a("cam00"), b("1");
  const String joined = a + b;
  EXPECT_EQ(Text(joined), "cam001");
  EXPECT_EQ(Text(a), "cam00");
  EXPECT_EQ(Text(b), "1");
  EXPECT_EQ(Text(a + b + a), "cam001cam00");
}

TEST_F(StringTest, CopiesAreIndependent) {
  String a("left");
  String b(a);
  String c;
  c = a;
  a.SetText("changed");
  EXPECT_EQ(Text(b), "left");
  EXPECT_EQ(Text(c), "left");
  // Assigning to itself must not release the text before it has been copied.
  c = c;
  EXPECT_EQ(Text(c), "left");
}

}  // namespace
