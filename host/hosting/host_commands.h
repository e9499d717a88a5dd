// The commands of the host itself, offered beside the plug-ins' commands and reached by
// identifier as theirs are.
#pragma once

#include <cstdint>

namespace hexaform {

class Host;

// "Save Project": the active document saved in a folder of its own with the files it uses.
constexpr int32_t kSaveProjectCommand = 12255;

void registerHostCommands(Host& host);

}  // namespace hexaform
