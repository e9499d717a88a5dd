// The description library: parameter identifiers, and browsing the user data of an object.
#pragma once

#include <vector>

#include "hxf_boundary.h"

namespace hexaform {

// The library record the host publishes under LIBRARY_DESCRIPTION.
HxfDescriptionLibrary* descriptionLibrary();

// The levels of an identifier a plug-in holds.
const std::vector<HxfDescLevel>& levelsOf(const HxfDescIDStore* id);

}  // namespace hexaform
