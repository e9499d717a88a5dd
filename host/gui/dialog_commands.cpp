/*
 * Turns one numbered command from a plug-in into a change of its dialog or an answer about it.
 * Codes that create a gadget are tried first, then those that act on an existing gadget, then the
 * menu codes, and the entry point handles the rest itself. A change that views must hear of is
 * made in the model first and then announced through the owning Dialogs object, which also writes
 * the journal. A default answer means refused or unknown, while question commands put their yes or
 * no in the same ok field.
 */
#include "dialog_commands.h"

#include "gadget_values.h"

namespace hexaform::gui {

namespace {

using What = DialogChange::What;

// The kind a creating command makes; nothing for commands that create none.
std::optional<GadgetKind> createdKind(int32_t code) {
  // Codes that share a kind become alike here: create() does not keep the code, so a slider with
  // an edit field and one without differ only in the other fields of the command.
  switch (code) {
    case DLGCMD_ADD_CHECKBOX:
      return GadgetKind::Check;
    case DLGCMD_ADD_STATICTEXT:
      return GadgetKind::Static;
    case DLGCMD_ADD_BUTTON:
      return GadgetKind::Button;
    case DLGCMD_ADD_ARROWBUTTON:
      return GadgetKind::Arrow;
    case DLGCMD_ADD_EDITTEXT:
      return GadgetKind::Edit;
    case DLGCMD_ADD_EDITNUMBER:
    case DLGCMD_ADD_EDITNUMBERARROWS:
      return GadgetKind::Number;
    case DLGCMD_ADD_EDITSLIDER:
    case DLGCMD_ADD_SLIDER:
      return GadgetKind::Slider;
    case DLGCMD_ADD_COLORFIELD:
    case DLGCMD_ADD_COLORCHOOSER:
      return GadgetKind::Color;
    case DLGCMD_ADD_USERAREA:
      return GadgetKind::UserArea;
    case DLGCMD_ADD_COMBOBOX:
    case DLGCMD_ADD_COMBOBUTTON:
      return GadgetKind::Combo;
    case DLGCMD_ADD_POPUPBUTTON:
      return GadgetKind::Popup;
    case DLGCMD_ADD_RADIOBUTTON:
    case DLGCMD_ADD_RADIOTEXT:
      return GadgetKind::Radio;
    case DLGCMD_ADD_MULTILINEEDITTEXT:
      return GadgetKind::MultiLineEdit;
    case DLGCMD_ADD_EDITSHORTCUT:
      return GadgetKind::Shortcut;
    case DLGCMD_ADD_SEPARATOR:
      return GadgetKind::Separator;
    case DLGCMD_ADD_CUSTOMGUI:
      return GadgetKind::CustomGui;
    case DLGCMD_ADD_LISTVIEW:
      return GadgetKind::ListView;
    case DLGCMD_ADD_SUBDIALOG:
      return GadgetKind::SubDialog;
    default:
      return std::nullopt;
  }
}

// Custom GUIs the host draws itself are made as their own kinds.
GadgetKind customKind(int32_t type) {
  if (type == CUSTOMGUI_PROGRESS) return GadgetKind::Progress;
  if (type == CUSTOMGUI_BITMAPBUTTON) return GadgetKind::Image;
  return GadgetKind::CustomGui;
}

// Here a, b and c of the command mean flags, initial width and initial height. The dialog takes
// ownership and places the gadget in the innermost open group; the answer carries a plain pointer
// to it.
CommandAnswer create(Dialogs& dialogs, Dialog& dialog, const DialogCommand& c, GadgetKind kind) {
  auto g = std::make_unique<Gadget>(kind, c.id, c.name);
  g->flags = c.a;
  g->initW = c.b;
  g->initH = c.c;
  if (kind == GadgetKind::CustomGui) {
    // The type falls back to 0 when there is no container, no type entry, or an entry that is not
    // a number.
    const Variant* type = c.container ? c.container->find(CUSTOMGUI_TYPE) : nullptr;
    g->customType = type && type->asLong() ? *type->asLong() : 0;
    // The kind is settled before the gadget is added, so the journal and the views meet it under
    // its final kind.
    g->kind = customKind(g->customType);
  }
  Gadget* made = dialog.add(std::move(g));
  dialogs.changed(dialog, {What::Layout, c.id}, "dialog-gadget",
                  {{"kind", kindName(made->kind)}, {"text", made->text}});
  return {true, made};
}

// A group with its entries: the dialog's buttons row (1 OK, 2 Cancel, by the bits of type).
CommandAnswer addDialogButtons(Dialogs& dialogs, Dialog& dialog, int32_t type) {
  // The row has ID 0 and is filled before it is added, so one Layout notice covers it all. A type
  // of 3 gives both buttons, 2 gives Cancel alone and 0 leaves the row empty.
  auto row = std::make_unique<Gadget>(GadgetKind::DialogButtons, 0);
  if (type & 1) row->add(std::make_unique<Gadget>(GadgetKind::Button, 1, "OK"));
  if (type & 2) row->add(std::make_unique<Gadget>(GadgetKind::Button, 2, "Cancel"));
  dialog.add(std::move(row));
  dialogs.changed(dialog, {What::Layout, 0}, "dialog-gadget", {{"kind", "buttons"}});
  return {true};
}

// Guards the two commands that add and clear child entries; other kinds refuse them.
bool hasItems(const Gadget& g) {
  return g.kind == GadgetKind::Combo || g.kind == GadgetKind::Popup ||
         g.kind == GadgetKind::RadioGroup;
}

// Runs a command on a gadget that runDialogCommand has already looked up. A new case here must
// also be listed in onGadgetCode, or it is not reached.
CommandAnswer onGadget(Dialogs& dialogs, Dialog& dialog, const DialogCommand& c, Gadget& g) {
  switch (c.code) {
    case DLGCMD_ADD_CHILD:
      if (!hasItems(g)) return {};
      // The command's id names the gadget itself, so the new entry's own ID travels in a.
      g.items.emplace_back(c.a, c.name);
      dialogs.changed(dialog, {What::Value, g.id}, "dialog-items", {{"count", g.items.size()}});
      return {true};
    case DLGCMD_FREE_CHILDREN:
      if (!hasItems(g)) return {};
      g.items.clear();
      dialogs.changed(dialog, {What::Value, g.id}, "dialog-items", {{"count", 0}});
      return {true};
    case DLGCMD_LAYOUT_CHANGED:
      dialogs.changed(dialog, {What::Arranged, g.id}, "dialog-layout", {{"redraw", c.a == 0}});
      return {true};
    case DLGCMD_ACTIVATE:
      dialog.focus = g.id;
      dialogs.changed(dialog, {What::Value, g.id}, "dialog-focus", {});
      return {true};
    case DLGCMD_LAYOUT_FLUSHGROUP:
      if (!g.isGroup()) return {};
      dialog.flushGroup(g);
      dialogs.changed(dialog, {What::Layout, g.id}, "dialog-flush", {});
      return {true};
    case DLGCMD_CHECK_TRISTATECHANGE:
      // This one is a question: ok is true when the value is not mixed.
      return {!g.value.mixed};
    case DLGCMD_REMOVE_ELEMENT: {
      // The ID is copied first because g must not be read once remove() has taken it out of the
      // tree.
      const int32_t id = g.id;
      if (!dialog.remove(g)) return {};
      dialogs.changed(dialog, {What::Layout, id}, "dialog-remove", {});
      return {true};
    }
    case DLGCMD_GROUPWEIGHTS_SAVE:
      // Saving copies the group's weights over whatever the caller's container held; loading,
      // below, goes the other way. Neither is announced to the views.
      if (!g.isGroup() || !c.container) return {};
      *c.container = g.weights;
      return {true};
    case DLGCMD_GROUPWEIGHTS_LOAD:
      if (!g.isGroup() || !c.container) return {};
      g.weights = *c.container;
      return {true};
    case DLGCMD_HIDE_ELEMENT:
      // A gadget already in the wanted state counts as success, without a journal entry or a
      // notice.
      if (g.hidden == (c.a != 0)) return {true};
      g.hidden = c.a != 0;
      dialogs.changed(dialog, {What::Visibility, g.id}, "dialog-visible", {{"visible", !g.hidden}});
      return {true};
    case DLGCMD_SET_DEFAULTCOLOR:
      return {true};
    default:
      return {};
  }
}

// Lets the caller tell these codes apart before it looks for a gadget. It must list the same codes
// as onGadget: one listed only here would be refused there.
bool onGadgetCode(int32_t code) {
  switch (code) {
    case DLGCMD_ADD_CHILD:
    case DLGCMD_FREE_CHILDREN:
    case DLGCMD_LAYOUT_CHANGED:
    case DLGCMD_ACTIVATE:
    case DLGCMD_LAYOUT_FLUSHGROUP:
    case DLGCMD_CHECK_TRISTATECHANGE:
    case DLGCMD_REMOVE_ELEMENT:
    case DLGCMD_GROUPWEIGHTS_SAVE:
    case DLGCMD_GROUPWEIGHTS_LOAD:
    case DLGCMD_HIDE_ELEMENT:
    case DLGCMD_SET_DEFAULTCOLOR:
      return true;
    default:
      return false;
  }
}

// The menu is a flat list in call order, with SubBegin and SubEnd bracketing a nested part.
// Adding, clearing and altering entries announce nothing; the finished command sends one Layout
// notice for the whole dialog.
CommandAnswer menu(Dialogs& dialogs, Dialog& dialog, const DialogCommand& c) {
  using Kind = MenuItem::Kind;
  switch (c.code) {
    case DLGCMD_MENU_SUBBEGIN:
      dialog.menu.push_back({Kind::SubBegin, 0, c.name});
      break;
    case DLGCMD_MENU_SUBEND:
      dialog.menu.push_back({Kind::SubEnd});
      break;
    case DLGCMD_MENU_ADDCOMMAND:
      dialog.menu.push_back({Kind::Command, c.id});
      break;
    case DLGCMD_MENU_ADDSTRING:
      dialog.menu.push_back({Kind::String, c.id, c.name});
      break;
    case DLGCMD_MENU_ADDSEPARATOR:
      dialog.menu.push_back({Kind::Separator});
      break;
    case DLGCMD_MENU_FLUSHALL:
      dialog.menu.clear();
      break;
    case DLGCMD_MENU_INITSTRING: {
      // The search goes on after a match, so each string entry with this ID is updated. The
      // command fails if there is none.
      bool found = false;
      for (MenuItem& item : dialog.menu)
        if (item.kind == Kind::String && item.id == c.id) {
          item.enabled = c.a != 0;
          item.checked = c.b != 0;
          found = true;
        }
      return {found};
    }
    case DLGCMD_MENU_FINISHED:
      dialogs.changed(dialog, {What::Layout, 0}, "dialog-menu", {{"entries", dialog.menu.size()}});
      break;
    default:
      return {};
  }
  return {true};
}

bool isMenuCode(int32_t code) {
  switch (code) {
    case DLGCMD_MENU_SUBBEGIN:
    case DLGCMD_MENU_SUBEND:
    case DLGCMD_MENU_ADDCOMMAND:
    case DLGCMD_MENU_ADDSTRING:
    case DLGCMD_MENU_ADDSEPARATOR:
    case DLGCMD_MENU_FLUSHALL:
    case DLGCMD_MENU_INITSTRING:
    case DLGCMD_MENU_FINISHED:
      return true;
    default:
      return false;
  }
}

// Every number within the range the plug-in gave it.
bool valuesInRange(const Gadget& g) {
  const GadgetValue& v = g.value;
  // A range counts only when max is above min. With 0 to 10 a value of 12 fails, but with 0 to 0
  // it passes, as no range is set.
  if (g.takesNumber() && v.max > v.min) {
    const double x = v.type == GadgetValue::Type::Real ? v.real : v.integer;
    if (x < v.min || x > v.max) return false;
  }
  // One bad value anywhere below fails the whole tree, and hidden gadgets are checked like the
  // others.
  for (const auto& child : g.children)
    if (!valuesInRange(*child)) return false;
  return true;
}

}  // namespace

// Asks the same table that create() depends on, so the two cannot disagree about a code.
bool createsGadget(int32_t code) { return createdKind(code).has_value(); }

bool carriesContainer(int32_t code) {
  return code == DLGCMD_ADD_CUSTOMGUI || code == DLGCMD_GROUPWEIGHTS_SAVE ||
         code == DLGCMD_GROUPWEIGHTS_LOAD;
}

CommandAnswer runDialogCommand(Dialogs& dialogs, Dialog& dialog, const DialogCommand& c) {
  if (auto kind = createdKind(c.code)) {
    CommandAnswer made = create(dialogs, dialog, c, *kind);
    return made;
  }
  if (onGadgetCode(c.code)) {
    // A gadget that cannot be found gives the same refusal as an unknown code.
    Gadget* g = dialog.gadget(c.id, c.gadget);
    return g ? onGadget(dialogs, dialog, c, *g) : CommandAnswer{};
  }
  if (isMenuCode(c.code)) return menu(dialogs, dialog, c);
  switch (c.code) {
    case DLGCMD_ADD_RADIOGROUP: {
      // The group is added without being opened, so gadgets created next do not land in it. Its
      // entries come through the add-child command instead.
      auto group = std::make_unique<Gadget>(GadgetKind::RadioGroup, c.id);
      group->flags = c.a;
      group->columns = c.b;
      group->rows = c.c;
      dialog.add(std::move(group));
      return {true};
    }
    case DLGCMD_ADD_DLGGROUP:
      return addDialogButtons(dialogs, dialog, c.a);
    case DLGCMD_SET_TITLE:
      dialog.title = c.name;
      dialogs.changed(dialog, {What::Title, 0}, "dialog-title", {{"title", c.name}});
      return {true};
    case DLGCMD_LAYOUT_IDENTITY:
      // Journal records read these two numbers when they are written, so later records carry the
      // new identity.
      dialog.pluginId = c.id;
      dialog.subId = c.a;
      return {true};
    case DLGCMD_CHECK_VALUERANGES:
      // True when a value lies outside its range: the window may not close yet.
      return {!valuesInRange(dialog.root())};
    case DLGCMD_MENU_SETRESOURCE:
      // Dialog menus come from the plug-in's calls; the host keeps no menu resources for them.
      return {};
    case DLGCMD_CHECK_CLOSE:
      // True means the plug-in objects to closing, since a non-zero answer is a refusal. Only this
      // dialog is asked, not its sub-dialogs.
      return {dialogs.deliver(dialog, Container{DLGMSG_CHECKCLOSE, {}}) != 0};
    case DLGCMD_SCROLLGROUP_BEGIN:
    case DLGCMD_GROUP_BEGININMENULINE: {
      // Unlike the radio group, this one becomes the innermost open group, and the gadgets that
      // follow go into it until it is ended.
      auto group = std::make_unique<Gadget>(GadgetKind::Group, c.id);
      group->flags = c.a;
      dialog.beginGroup(std::move(group));
      return {true};
    }
    case DLGCMD_IS_OPEN:
    case DLGCMD_IS_VISIBLE:
      // Dialogs::open sets this flag before the plug-in builds its gadgets, so the answer is
      // already true during building.
      return {dialog.open};
    default:
      return {};
  }
}

}  // namespace hexaform::gui
