/*
 * Turns shortcut codes into readable text and looks up interface colours in a fixed table, keeping
 * no state that changes between calls.
 */
#include "interface_style.h"

#include <cctype>
#include <map>

#include "hxf_service_codes.h"

namespace hexaform::gui {

namespace {

// Named keys are looked up first; other printable ASCII is shown in upper case, so 97 gives "A",
// and the rest falls back to its number.
std::string keyName(int32_t key) {
  static const std::map<int32_t, const char*> named = {
      {8, "Backspace"}, {9, "Tab"}, {13, "Enter"}, {32, "Space"}, {127, "Delete"}, {0xF11B, "Esc"}};
  if (auto it = named.find(key); it != named.end()) return it->second;
  if (key > 32 && key < 127) return std::string(1, char(std::toupper(key)));
  return "Key " + std::to_string(key);
}

struct Rgb {
  int32_t r, g, b;
};

}  // namespace

// Modifiers come in a fixed order whatever the bits: Shift and Ctrl with 115 give "Ctrl+Shift+S".
std::string shortcutText(int32_t qualifier, int32_t key) {
  std::string text;
  if (qualifier & kQualifierCtrl) text += "Ctrl+";
  if (qualifier & kQualifierAlt) text += "Alt+";
  if (qualifier & kQualifierShift) text += "Shift+";
  return text + keyName(key);
}

// A dark theme: background, text, fields, selection, disabled text.
bool interfaceColor(int32_t colorid, int32_t* r, int32_t* g, int32_t* b) {
  static const std::map<int32_t, Rgb> colors = {
      {1, {58, 58, 58}},   {2, {220, 220, 220}}, {3, {40, 40, 40}},
      {4, {72, 118, 180}}, {5, {130, 130, 130}}, {COLOR_AREA_BACKGROUND, {58, 58, 58}}};
  auto it = colors.find(colorid);
  // The outputs are written together or not at all, so after false the caller's variables keep
  // their values.
  if (it == colors.end() || !r || !g || !b) return false;
  *r = it->second.r;
  *g = it->second.g;
  *b = it->second.b;
  return true;
}

}  // namespace hexaform::gui
