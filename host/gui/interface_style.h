// How the host's interface names and colours things: the text of a key combination and the
// colours of its interface elements.
#pragma once

#include <cstdint>
#include <string>

namespace hexaform::gui {

// Qualifier bits of a key combination.
enum : int32_t { kQualifierShift = 1, kQualifierCtrl = 2, kQualifierAlt = 4 };

// "Ctrl+Shift+R", "Esc", "F5".
std::string shortcutText(int32_t qualifier, int32_t key);

// The colour of an interface element (COLOR_ codes); false for a code the host does not know.
bool interfaceColor(int32_t colorid, int32_t* r, int32_t* g, int32_t* b);

}  // namespace hexaform::gui
