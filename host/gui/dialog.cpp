/*
 * Keeps the gadget tree of one dialog and the stack of groups being built. The root is at the
 * bottom of building_, and add puts a gadget into the group on top. The stack holds plain pointers
 * into the tree, so whatever deletes gadgets must also take them off the stack.
 */
#include "dialog.h"

#include <algorithm>

namespace hexaform::gui {

Dialog::Dialog(Callback callback, void* object, const void* owner)
    : callback_(std::move(callback)), object_(object), owner_(owner) {
  building_.push_back(&root_);
}

void Dialog::disown() {
  callback_ = {};
  object_ = nullptr;
}

Gadget* Dialog::gadget(int32_t id, const Gadget* pointer) {
  // A given pointer decides alone: when it is not in this tree, the ID is not tried.
  if (pointer) return contains(root_, pointer) ? const_cast<Gadget*>(pointer) : nullptr;
  return id == 0 ? nullptr : findGadget(root_, id);
}

Gadget* Dialog::add(std::unique_ptr<Gadget> gadget) { return building()->add(std::move(gadget)); }

Gadget* Dialog::beginGroup(std::unique_ptr<Gadget> group) {
  Gadget* g = add(std::move(group));
  building_.push_back(g);
  return g;
}

// The root stays open: an unmatched end changes nothing.
bool Dialog::endGroup() {
  if (building_.size() <= 1) return false;
  building_.pop_back();
  return true;
}

void Dialog::flushGroup(Gadget& group) {
  group.children.clear();
  // The stack may point to children just deleted, so it is rebuilt as root and group; the next
  // endGroup leads back to the root, however deep the group lies.
  building_.assign(1, &root_);
  if (&group != &root_) building_.push_back(&group);
}

bool Dialog::remove(Gadget& gadget) {
  Gadget* parent = gadget.parent;
  if (!parent) return false;
  // Building continues outside what goes.
  while (building_.size() > 1 && contains(gadget, building_.back())) building_.pop_back();
  auto& list = parent->children;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const std::unique_ptr<Gadget>& c) { return c.get() == &gadget; }),
             list.end());
  return true;
}

void Dialog::clearLayout() {
  root_.children.clear();
  root_.hidden = false;
  building_.assign(1, &root_);
}

}  // namespace hexaform::gui
