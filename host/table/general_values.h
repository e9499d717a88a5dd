// Values of the general group's further families as the host reads and builds them.
#pragma once

#include <string>

#include "hxf_boundary.h"

namespace hexaform::general_group {

// Text and path of a store as UTF-8, empty for none.
std::string bytesOf(const HxfStringStore* text);
std::string pathBytesOf(const HxfFilenameStore* name);
// Replaces the text of a caller's String (none: nothing), or constructs a result.
void fillText(HxfStringStore* fill, const std::string& text);
void buildText(HxfStringStore* result, const std::string& text);

// Journals a call whose concern this host does not have, answered with the neutral result.
void recordUnavailable(const char* function);

}  // namespace hexaform::general_group
