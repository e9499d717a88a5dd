// Numbers as the interface shows them, and read back from what a user typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "variant.h"

namespace hexaform {

inline constexpr const char* kDegreeSign = "\xC2\xB0";
inline constexpr const char* kPercentSign = "%";

// The value (an integer, a real or a time) in a FORMAT_ of the boundary, with the format's unit
// when `unit` is set; frames count at fps (the default rate when fps is not positive). Reals
// show at most four decimals.
std::string formatNumber(const Variant& value, int32_t format, int32_t fps, bool unit);
// The number a text shows in a FORMAT_: an integer, a real or (frames, seconds) a time. The
// unit may be left out; nothing for a text that is no number.
std::optional<Variant> parseNumber(const std::string& text, int32_t format, int32_t fps);

}  // namespace hexaform
