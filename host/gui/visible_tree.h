// The visible state of a dialog as text: what a user would see, one gadget a line, nested
// by group. Hidden gadgets and everything in a hidden group are left out.
#pragma once

#include <functional>
#include <string>

#include "dialog.h"

namespace hexaform::gui {

// `embedded` finds the dialog shown in a sub-dialog gadget by its number (null: none).
using EmbeddedDialog = std::function<const Dialog*(int32_t serial)>;
std::string visibleTree(const Dialog& dialog, const EmbeddedDialog& embedded = nullptr);

}  // namespace hexaform::gui
