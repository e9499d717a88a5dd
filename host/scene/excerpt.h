// Text from a file or the command line quoted in a message: kept short, and with every byte that
// is not printable written as an escape, so that a message stays one readable line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hexaform::scene {

constexpr size_t kExcerptCharacters = 40;

// At most `characters` characters of `text` (then "..."); control characters and bytes that are
// not UTF-8 become \xNN, a backslash becomes \\.
std::string excerpt(std::string_view text, size_t characters = kExcerptCharacters);

}  // namespace hexaform::scene
