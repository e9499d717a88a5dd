// hexaform SCENE --depth: the depth check of the active document printed as a table with a verdict.
#pragma once

#include <string>

#include "hosting/host.h"

namespace hexaform::cli {

// Checks the active document against the budget of `panelFile` (when given) or the rig's own;
// true when every object fits.
bool checkDepth(Host& host, const std::string& panelFile);

}  // namespace hexaform::cli
