#include "excerpt.h"

#include <cstdio>

namespace hexaform::scene {

namespace {

// The length of the UTF-8 sequence that starts `text`, or 0 when it does not start with one
// (a stray continuation byte, an overlong form, a surrogate or a sequence cut short).
size_t utf8Length(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  const size_t length = lead >= 0xF5   ? 0
                        : lead >= 0xF0 ? 4
                        : lead >= 0xE0 ? 3
                        : lead >= 0xC2 ? 2
                                       : 0;
  if (length == 0 || text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
  if (lead == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
  if (lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
  if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // beyond U+10FFFF
  return length;
}

// The same, but 0 as well for the control characters U+0080 to U+009F.
size_t printableUtf8Length(std::string_view text) {
  const size_t length = utf8Length(text);
  if (length == 2 && static_cast<unsigned char>(text[0]) == 0xC2 &&
      static_cast<unsigned char>(text[1]) < 0xA0)
    return 0;
  return length;
}

std::string escaped(unsigned char byte) {
  char code[5];
  std::snprintf(code, sizeof code, "\\x%02X", byte);
  return code;
}

}  // namespace

std::string excerpt(std::string_view text, size_t characters) {
  std::string out;
  for (size_t count = 0; !text.empty(); ++count) {
    if (count == characters) return out + "...";
    const unsigned char c = static_cast<unsigned char>(text[0]);
    size_t taken = 1;
    if (c == '\\')
      out += "\\\\";
    else if (c >= 0x20 && c < 0x7F)
      out += static_cast<char>(c);
    else if (const size_t n = printableUtf8Length(text); n > 0)
      out += text.substr(0, taken = n);
    else
      out += escaped(c);
    text.remove_prefix(taken);
  }
  return out;
}

}  // namespace hexaform::scene
