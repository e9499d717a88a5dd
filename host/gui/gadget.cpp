/*
 * Keeps a dialog's gadgets as a tree in which each node owns its children and points back to its
 * parent. Adding a child sets both links; visibility is worked out by climbing the parent links,
 * while searches walk down through the children. The predicates on a gadget's kind decide which
 * values and presses it admits, and the value code asks them before it changes anything.
 */
#include "gadget.h"

#include "../image/bitmap.h"

namespace hexaform::gui {

const char* kindName(GadgetKind kind) {
  switch (kind) {
    case GadgetKind::Group:
      return "group";
    case GadgetKind::Static:
      return "static";
    case GadgetKind::Button:
      return "button";
    case GadgetKind::Arrow:
      return "arrow";
    case GadgetKind::Edit:
      return "edit";
    case GadgetKind::MultiLineEdit:
      return "multiline";
    case GadgetKind::Number:
      return "number";
    case GadgetKind::Slider:
      return "slider";
    case GadgetKind::Check:
      return "check";
    case GadgetKind::Radio:
      return "radio";
    case GadgetKind::RadioGroup:
      return "radiogroup";
    case GadgetKind::Combo:
      return "combo";
    case GadgetKind::Popup:
      return "popup";
    case GadgetKind::Filename:
      return "filename";
    case GadgetKind::Color:
      return "color";
    case GadgetKind::Shortcut:
      return "shortcut";
    case GadgetKind::Separator:
      return "separator";
    case GadgetKind::Progress:
      return "progress";
    case GadgetKind::Image:
      return "image";
    case GadgetKind::CustomGui:
      return "custom";
    case GadgetKind::UserArea:
      return "userarea";
    case GadgetKind::ListView:
      return "listview";
    case GadgetKind::SubDialog:
      return "subdialog";
    case GadgetKind::DialogButtons:
      return "buttons";
  }
  return "gadget";
}

Gadget::Gadget() = default;
Gadget::~Gadget() = default;
Gadget::Gadget(GadgetKind k, int32_t gadgetId, std::string label)
    : kind(k), id(gadgetId), text(std::move(label)) {}

// The parent link is set while the child is still at hand, since the move empties `child`, which
// must not be null. The returned pointer stays valid as more children are added: the vector moves
// the owning pointers, not the gadgets.
Gadget* Gadget::add(std::unique_ptr<Gadget> child) {
  child->parent = this;
  children.push_back(std::move(child));
  return children.back().get();
}

bool Gadget::visible() const {
  for (const Gadget* g = this; g; g = g->parent)
    if (g->hidden) return false;
  return true;
}

bool Gadget::isGroup() const { return kind == GadgetKind::Group || kind == GadgetKind::RadioGroup; }

// Check boxes and radio buttons hold their state as an integer; radio groups, combo boxes and
// popups hold the ID of the chosen entry.
bool Gadget::takesNumber() const {
  switch (kind) {
    case GadgetKind::Number:
    case GadgetKind::Slider:
    case GadgetKind::Check:
    case GadgetKind::Radio:
    case GadgetKind::RadioGroup:
    case GadgetKind::Combo:
    case GadgetKind::Popup:
      return true;
    default:
      return false;
  }
}

// Static texts and buttons count here because messages may set their text; typeInto shuts them out
// for the user.
bool Gadget::takesText() const {
  switch (kind) {
    case GadgetKind::Static:
    case GadgetKind::Button:
    case GadgetKind::Edit:
    case GadgetKind::MultiLineEdit:
    case GadgetKind::Filename:
    case GadgetKind::Shortcut:
      return true;
    default:
      return false;
  }
}

bool Gadget::pressable() const {
  switch (kind) {
    case GadgetKind::Button:
    case GadgetKind::Arrow:
    case GadgetKind::Check:
    case GadgetKind::Radio:
    case GadgetKind::Image:
      return true;
    default:
      return false;
  }
}

// Depth first, the node before its children: when an ID occurs twice, an outer gadget wins over
// one inside it and an earlier sibling over a later one.
Gadget* findGadget(Gadget& root, int32_t id) {
  if (root.id == id) return &root;
  for (auto& child : root.children)
    if (Gadget* found = findGadget(*child, id)) return found;
  return nullptr;
}

const Gadget* findGadget(const Gadget& root, int32_t id) {
  // Casting const away picks the other overload, which only reads the tree, so this does not call
  // itself.
  return findGadget(const_cast<Gadget&>(root), id);
}

// Compares addresses and never reads through `gadget`; null matches no node and gives false.
bool contains(const Gadget& root, const Gadget* gadget) {
  if (&root == gadget) return true;
  for (const auto& child : root.children)
    if (contains(*child, gadget)) return true;
  return false;
}

}  // namespace hexaform::gui
