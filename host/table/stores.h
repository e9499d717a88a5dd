// The host's side of the value storage that plug-ins hold: each store keeps a pointer to the
// host value it stands for.
#pragma once

#include <string>

#include "../../_api/hxf_boundary.h"
#include "../value/container.h"
#include "../value/text.h"

namespace hexaform {

Text& textOf(HxfStringStore* s);
const Text& textOf(const HxfStringStore* s);
// The host's one constant empty text.
const HxfStringStore* emptyText();
void initText(HxfStringStore* s, Text text = {});
void destroyText(HxfStringStore* s);

// The path text of a file name, as UTF-8.
std::string pathOf(const HxfFilenameStore* f);
void setPath(HxfFilenameStore* f, const std::string& path);
void initFilename(HxfFilenameStore* f, const std::string& path = {});
void destroyFilename(HxfFilenameStore* f);

Container& containerOf(HxfContainerStore* c);
const Container& containerOf(const HxfContainerStore* c);

}  // namespace hexaform
