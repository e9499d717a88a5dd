/*
 * Checks excerpt, which shortens a text and makes it fit to be quoted. Every case runs with the
 * default limit of forty characters; two calls at the end pass their own limit.
 */
#include "scene/excerpt.h"

#include <gtest/gtest.h>

namespace hexaform::scene {
namespace {

TEST(Excerpt, CutsLongTextAndEscapesWhatIsNotPrintable) {
  // Some literals are split in two because a hex escape takes in all hex digits that follow it, so
  // an "a" right after \xFE would become part of the number. The text with a NUL is given its
  // length, since it would otherwise end there.
  struct Case {
    const char* what;
    std::string text, quoted;
  } cases[] = {
      {"short text as it is", "Ball 2", "Ball 2"},
      {"cut after forty characters", std::string(50, 'a'), std::string(40, 'a') + "..."},
      {"exactly forty", std::string(40, 'a'), std::string(40, 'a')},
      {"UTF-8 kept, counted in characters", std::string(40, 'a') + "é",
       std::string(40, 'a') + "..."},
      {"accents and symbols", "tête ∑ 😀", "tête ∑ 😀"},
      {"control characters", "a\nb\tc\x1b[2J", "a\\x0Ab\\x09c\\x1B[2J"},
      {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7F"},
      {"stray bytes",
       "\xFF\xFE"
       "a\x80",
       "\\xFF\\xFEa\\x80"},
      {"a sequence cut short", "ab\xE2\x82", "ab\\xE2\\x82"},
      {"overlong form of a slash", "\xC0\xAF", "\\xC0\\xAF"},
      {"overlong three bytes", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
      {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"C1 control (CSI)",
       "a\xC2\x9B"
       "2J",
       "a\\xC2\\x9B2J"},
      {"no-break space is printable",
       "a\xC2\xA0"
       "b",
       "a\xC2\xA0"
       "b"},
      {"backslash doubled, so escapes are unambiguous", "\\x41", "\\\\x41"},
  };
  for (const Case& c : cases) EXPECT_EQ(excerpt(c.text), c.quoted) << c.what;
  // The limit counts characters of the text; the three dots come on top of it.
  EXPECT_EQ(excerpt("abcdef", 3), "abc...");
  EXPECT_EQ(excerpt("", 3), "");
}

}  // namespace
}  // namespace hexaform::scene
