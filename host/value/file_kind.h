// What kind of file a file is, judged from its first bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hexaform {

// How many first bytes the judgement reads.
inline constexpr size_t kFileKindProbe = 64;

// An IDENTIFYFILE_ code of the boundary: images by their signatures (PNG, JPEG, TIFF, EXR,
// BMP), a scene as a JSON object in a file named ".hxf".
int32_t identifyFile(const std::string& name, std::string_view firstBytes);

}  // namespace hexaform
