// The host's side of a plug-in's file name: its path text, and the memory it may lead to.
#pragma once

#include <string>

#include "hxf_boundary.h"

namespace hexaform {

// The path text of a file name, as UTF-8.
std::string pathOf(const HxfFilenameStore* f);
void setPath(HxfFilenameStore* f, const std::string& path);
void initFilename(HxfFilenameStore* f, const std::string& path = {});
void destroyFilename(HxfFilenameStore* f);

}  // namespace hexaform
