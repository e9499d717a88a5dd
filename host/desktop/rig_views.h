// The cameras of a multi-view rig in a document: cameras named alike but for a number at the
// end ("Oculane Camera 1" to "Oculane Camera 8"), the largest such family, in number order.
#pragma once

#include <string>
#include <vector>

#include "scene/document.h"

namespace hexaform::desktop {

// At most `limit` names; empty when no two cameras form a family.
std::vector<std::string> rigCameras(const scene::Document& doc, size_t limit = 8);

// The number a rig camera's name ends in ("Oculane Camera 3": 3); -1 when it ends in none.
long rigNumber(const std::string& camera);

// Every camera of the document by name, in tree order.
std::vector<std::string> cameraNames(const scene::Document& doc);

}  // namespace hexaform::desktop
