// --panel FILE: the panel the views are made for, read once for the options that use it; with
// --panel-resolution the views are rendered at the size it needs.
#pragma once

#include <optional>
#include <string>

#include "hosting/host.h"
#include "scene/document.h"
#include "views/panel.h"

namespace hexaform::cli {

// The panel described in file; none, with its reason on the console, when it does not read.
std::optional<views::Panel> readPanelFile(Host& host, const std::string& file);

// Sets the document's render settings to the size of view the panel needs and says so; false
// when the document has no render settings.
bool sizeViewsForPanel(Host& host, scene::Document& doc, const views::Panel& panel);

}  // namespace hexaform::cli
