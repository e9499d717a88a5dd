// Host text: characters as code points, so that positions and counts are in characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hexaform {

using Text = std::u32string;

// Encoding 0 and the system character set (4) are both UTF-8 here; bytes that are not valid
// UTF-8 are taken as Latin-1 characters.
Text textFromBytes(std::string_view bytes);
std::string textToBytes(const Text& text);

}  // namespace hexaform

namespace hexaform {

// Operations in characters. A count or end of -1 means up to the end of the text; positions
// outside the text are brought to its nearest end, so no operation reads or writes past it.

// Inserts characters start..end (both inclusive) of `from` before pos.
void insertText(Text& into, int pos, const Text& from, int start, int end);
void removeText(Text& text, int pos, int count);
// The first position at or after start where `what` occurs.
std::optional<int> findText(const Text& text, const Text& what, int start);
Text subText(const Text& text, int start, int count);
// 0 when equal, otherwise the sign of the first difference (a shorter prefix comes first).
int compareText(const Text& a, const Text& b);
// Compares the count characters of text from pos with other.
int compareRange(const Text& text, const Text& other, int count, int pos);

}  // namespace hexaform
