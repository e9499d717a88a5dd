// Builds a dialog layout of a resource set into the group a dialog is building.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "../app/dialog_layouts.h"
#include "dialog.h"

namespace hexaform::gui {

// `text` gives the string of the set's string table for an ID.
using LayoutTexts = std::function<std::string(int32_t id)>;

// The layout's outermost group, with its ID, and everything in it.
Gadget* buildLayout(Dialog& dialog, const DialogLayout& layout, const LayoutTexts& text);

}  // namespace hexaform::gui
