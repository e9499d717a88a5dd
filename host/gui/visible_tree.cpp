/*
 * Turns a dialog into indented text by walking its gadgets from the root down. visibleTree writes
 * the heading and stops there for a closed dialog; otherwise describe adds one line for each shown
 * gadget and recurses into its children, with `line` composing the text of a single gadget.
 * Everything is appended to one string in gadget order, and embedded dialogs are reached through
 * the caller's lookup.
 */
#include "visible_tree.h"

#include "gadget_values.h"

namespace hexaform::gui {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Texts and buttons show the text a plug-in set in place of their label.
bool isLabel(const Gadget& g) {
  return g.kind == GadgetKind::Static || g.kind == GadgetKind::Button;
}

std::string line(const Gadget& g) {
  std::string s = kindName(g.kind);
  if (g.id) s += " " + std::to_string(g.id);
  // Even an empty replacement counts: a button whose text was set to "" prints no label.
  const bool relabelled = isLabel(g) && g.value.type == GadgetValue::Type::Text;
  const std::string label = relabelled ? g.value.text : g.text;
  if (!label.empty()) s += " " + quoted(label);
  if (g.isGroup() && g.columns > 1) s += " (" + std::to_string(g.columns) + " columns)";
  const std::string value = isLabel(g) ? "" : valueText(g);
  if (!value.empty()) s += " = " + value;
  for (const auto& [id, text] : g.items) s += " [" + std::to_string(id) + " " + quoted(text) + "]";
  if (!g.enabled) s += " (disabled)";
  return s;
}

void describe(const Gadget& g, int depth, const EmbeddedDialog& embedded, std::string& out) {
  if (g.hidden) return;
  out += std::string(2 * depth, ' ') + line(g) + "\n";
  for (const auto& child : g.children) describe(*child, depth + 1, embedded, out);
  // The lookup may be an empty function, so it is tested before the call. The embedded dialog's
  // gadgets get the same depth as the gadget's own children.
  const Dialog* sub = g.subDialog && embedded ? embedded(g.subDialog) : nullptr;
  if (sub && sub->open)
    for (const auto& child : sub->root().children) describe(*child, depth + 1, embedded, out);
}

}  // namespace

std::string visibleTree(const Dialog& dialog, const EmbeddedDialog& embedded) {
  std::string out = "dialog " + std::to_string(dialog.serial) + " (" +
                    std::to_string(dialog.pluginId) + "." + std::to_string(dialog.subId) + ")";
  if (!dialog.title.empty()) out += " " + quoted(dialog.title);
  out += dialog.open ? "\n" : " closed\n";
  if (!dialog.open) return out;
  for (const auto& child : dialog.root().children) describe(*child, 1, embedded, out);
  return out;
}

}  // namespace hexaform::gui
