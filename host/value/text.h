// Host text: characters as code points, so that positions and counts are in characters.
#pragma once

#include <string>
#include <string_view>

namespace hexaform {

using Text = std::u32string;

// Encoding 0 and the system character set (4) are both UTF-8 here; bytes that are not valid
// UTF-8 are taken as Latin-1 characters.
Text textFromBytes(std::string_view bytes);
std::string textToBytes(const Text& text);

}  // namespace hexaform
