// The visible state of a dialog as text: what a user would see, one gadget a line, nested
// by group. Hidden gadgets and everything in a hidden group are left out.
#pragma once

#include <string>

#include "dialog.h"

namespace hexaform::gui {

std::string visibleTree(const Dialog& dialog);

}  // namespace hexaform::gui
