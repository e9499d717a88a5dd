/*
 * Converts between UTF-8 bytes and code points, and edits text by character position. The editing
 * functions first clamp their positions and counts to the text, so the standard string calls
 * beneath them receive positions in range and do not throw for them.
 */
#include "text.h"

#include <algorithm>

namespace hexaform {

namespace {
// The length a lead byte announces from its high bits; 0 for a byte that cannot start a sequence,
// such as a continuation byte.
int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}
}  // namespace

Text textFromBytes(std::string_view bytes) {
  Text out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    int n = sequenceLength(lead);
    bool valid = n > 0 && i + n <= bytes.size();
    // The mask keeps the lead byte's payload: for two bytes 0x7F >> 2 is 0x1F, so C3 A9 starts
    // with 3 and ends as (3 << 6) | 0x29 = 0xE9.
    char32_t c = n == 1 ? lead : lead & (0x7F >> n);
    for (int k = 1; valid && k < n; ++k) {
      auto next = static_cast<unsigned char>(bytes[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    if (!valid) {
      // Only the lead byte is consumed, so the next byte gets its own chance to start a sequence.
      // Written back, such a byte takes two: a lone E9 becomes C3 A9.
      out.push_back(lead);
      ++i;
      continue;
    }
    out.push_back(c);
    i += n;
  }
  return out;
}

std::string textToBytes(const Text& text) {
  std::string out;
  // A lower bound only; characters beyond ASCII take two to four bytes.
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(char(c));
    } else if (c < 0x800) {
      out.push_back(char(0xC0 | (c >> 6)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(char(0xE0 | (c >> 12)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (c >> 18)));
      out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace hexaform

namespace hexaform {

namespace {
// A position brought into 0..size.
size_t clampPos(int pos, size_t size) { return pos < 0 ? 0 : std::min(size_t(pos), size); }
// The number of characters from pos, -1 (or anything beyond the end) meaning all of them.
size_t clampCount(int count, size_t pos, size_t size) {
  // Callers clamp pos first, so this unsigned difference cannot wrap.
  size_t rest = size - pos;
  return count < 0 ? rest : std::min(size_t(count), rest);
}
}  // namespace

void insertText(Text& into, int pos, const Text& from, int start, int end) {
  size_t first = clampPos(start, from.size());
  // Makes the inclusive end exclusive: start 1 and end 3 of "abcdef" give 1 and 4, which inserts
  // "bcd".
  size_t last = end < 0 ? from.size() : clampPos(end + 1, from.size());
  // An empty or reversed range inserts nothing.
  if (last <= first) return;
  into.insert(clampPos(pos, into.size()), from, first, last - first);
}

void removeText(Text& text, int pos, int count) {
  size_t at = clampPos(pos, text.size());
  text.erase(at, clampCount(count, at, text.size()));
}

std::optional<int> findText(const Text& text, const Text& what, int start) {
  // A start beyond the end searches from the end, where only an empty text can be found.
  size_t at = text.find(what, clampPos(start, text.size()));
  if (at == Text::npos) return std::nullopt;
  return int(at);
}

Text subText(const Text& text, int start, int count) {
  size_t at = clampPos(start, text.size());
  return text.substr(at, clampCount(count, at, text.size()));
}

int compareText(const Text& a, const Text& b) {
  int c = a.compare(b);
  // Reduces the result of compare, whose size is unspecified, to -1, 0 or 1.
  return (c > 0) - (c < 0);
}

int compareRange(const Text& text, const Text& other, int count, int pos) {
  // Only text is cut to the range; other takes part whole, so a longer other with the same
  // beginning makes the result -1.
  return compareText(subText(text, pos, count), other);
}

}  // namespace hexaform
