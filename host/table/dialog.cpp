// Dialog group: dialogs and their gadgets. Every entry works on the main thread only and on
// dialogs the host made; anything else answers the neutral result.
#include "../gui/dialog_commands.h"
#include "../gui/gadget_values.h"
#include "../gui/interface_style.h"
#include "../gui/layout_builder.h"
#include "../gui/window_layouts.h"
#include "../hosting/host.h"
#include "general.h"
#include "groups.h"
#include "handles.h"
#include "stores.h"

namespace hexaform {

namespace dialog_group {

namespace {

using gui::Dialog;
using gui::DialogChange;
using gui::Gadget;

gui::Dialogs& dialogs() { return Host::current().dialogs(); }

// The live dialog of a handle, on the main thread; null otherwise.
Dialog* live(const HxfDialog* dlg, const char* function) {
  // The thread is checked before the dialogs are searched, so a call from another thread goes no
  // further. The search then decides whether the handle is still known, and only a dialog it
  // returns is used.
  if (!dialogs().onMainThread(function)) return nullptr;
  return dlg ? dialogs().find(objectOf(dlg)) : nullptr;
}

// A null dialog passes straight through as a null gadget, which lets entries nest this around
// `live` and test once. It also means that a gadget found implies a dialog found.
Gadget* gadgetOf(Dialog* d, int32 id, HxfGadget* gadget) {
  return d ? d->gadget(id, objectOf(gadget)) : nullptr;
}

// The plug-in's callback as the dialog calls it: the message lent through a container store.
Dialog::Callback pluginCallback(HxfDialogCallback callback) {
  return [callback](Dialog& dialog, gui::UserArea* area, const Container& msg) {
    // The store lives on the stack and borrows the dialog's message, so it is valid only during
    // the callback; a plug-in that wants to keep the message must copy it. The const is cast away
    // only because a store holds a mutable pointer.
    HxfContainerStore store{const_cast<Container*>(&msg), nullptr};
    return callback(handleOf(&dialog), area ? handleOf(area) : nullptr, &store);
  };
}

std::string bytesOf(const HxfStringStore* s) { return s ? textToBytes(textOf(s)) : std::string(); }

// Leaves a trace in the journal when a plug-in asks for something this host cannot do, since the
// neutral answer alone would not show it.
void recordUnavailable(const char* function) {
  Host::current().journal().record("unavailable", {{"function", function}});
}

}  // namespace

HxfDialog* Alloc(HxfDialogCallback callback, void* object) {
  if (!dialogs().onMainThread("Alloc") || !callback) return nullptr;
  // The callback goes in twice: wrapped, as what the dialog calls, and as a bare address, because
  // the function pointer can no longer be told from the wrapper.
  return handleOf(
      dialogs().create(pluginCallback(callback), object, reinterpret_cast<const void*>(callback)));
}

void Free(HxfDialog* dlg) {
  if (Dialog* d = live(dlg, "Free")) dialogs().free(d);
}

void* GetObject(HxfDialog* dlg) {
  Dialog* d = live(dlg, "GetObject");
  return d ? d->object() : nullptr;
}

// The plug-in's container is copied, so it may be destroyed right after the call. The separate
// flag tells an empty result from no result at all.
void SetResult(HxfDialog* dlg, const HxfContainerStore* result) {
  Dialog* d = live(dlg, "SetResult");
  if (!d || !result) return;
  d->result = containerOf(result);
  d->hasResult = true;
}

Bool Open(HxfDialog* dlg, int32 type, HxfDialog*, int32 x, int32 y, int32 w, int32 h) {
  Dialog* d = live(dlg, "Open");
  return d && dialogs().open(*d, type, {x, y, w, h});
}

Bool RestoreLayout(HxfDialog* dlg, void* layout) {
  Dialog* d = live(dlg, "RestoreLayout");
  if (!d || !layout) return false;
  // The layout arrives as an untyped pointer to the plug-in's struct and is read as the host's.
  // Comparing the size and the offset of the last field used stops the build if the two drift
  // apart, instead of letting positions be read from the wrong bytes.
  static_assert(sizeof(gui::WindowLayout) == sizeof(HxfWindowLayout) &&
                offsetof(gui::WindowLayout, h) == offsetof(HxfWindowLayout, h));
  const auto* window = static_cast<const gui::WindowLayout*>(layout);
  // A restored dialog opens non-modal, with the position and size taken from the layout.
  return dialogs().open(*d, DLG_TYPE_NONMODAL, {window->x, window->y, window->w, window->h});
}

// The plug-in's close asks the dialog as the user's does, so that a modal dialog can refuse a
// confirmation while a value is out of range.
Bool Close(HxfDialog* dlg, int32) {
  Dialog* d = live(dlg, "Close");
  return d && dialogs().closeAsked(*d);
}

Bool AttachSubDialog(HxfDialog* dlg, int32 id, HxfDialog* sub, int32) {
  Dialog* parent = live(dlg, "AttachSubDialog");
  Dialog* embedded = sub ? dialogs().find(objectOf(sub)) : nullptr;
  return parent && embedded && dialogs().attachSubDialog(*parent, id, *embedded);
}

Bool SetTimer(HxfDialog* dlg, int32 ms) {
  Dialog* d = live(dlg, "SetTimer");
  return d && dialogs().setTimer(*d, ms);
}

// One entry serves all gadget commands, and the code decides what the two untyped pointers mean.
// `data` is read as a container only for codes that carry one and is otherwise left alone; `last`
// is either an input or an output.
Bool Command(HxfDialog* dlg, int32 code, int32 id, const HxfStringStore* name, int32 a, int32 b,
             int32 c, int32 d, void* data, void* last) {
  Dialog* dialog = live(dlg, "Command");
  if (!dialog) return false;
  gui::DialogCommand command{code, id, bytesOf(name), a, b, c, d};
  if (gui::carriesContainer(code) && data)
    command.container = &containerOf(static_cast<HxfContainerStore*>(data));
  // For a code that creates a gadget, `last` is the address where the new handle is written. For
  // other codes it is the handle of the gadget to act on. This must be settled before the command
  // runs, as reading one as the other would take an address for a gadget.
  const bool makes = gui::createsGadget(code);
  if (!makes) command.gadget = objectOf(static_cast<HxfGadget*>(last));
  const gui::CommandAnswer answer = gui::runDialogCommand(dialogs(), *dialog, command);
  if (makes && last) *static_cast<HxfGadget**>(last) = handleOf(answer.made);
  return answer.ok;
}

// Groups ------------------------------------------------------------------------------------------

namespace {
// Common start of both group entries. The gadget is filled in before it is moved into the dialog,
// because the local pointer is empty afterwards.
Bool beginGroup(HxfDialog* dlg, const char* function, int32 id, int32 flags, int32 cols, int32 rows,
                std::string title) {
  Dialog* d = live(dlg, function);
  if (!d) return false;
  auto group = std::make_unique<Gadget>(gui::GadgetKind::Group, id, std::move(title));
  group->flags = flags;
  group->columns = cols;
  group->rows = rows;
  d->beginGroup(std::move(group));
  return true;
}
}  // namespace

Bool TabGroupBegin(HxfDialog* dlg, int32 id, int32 flags, int32) {
  // A tab group is an untitled group of one column, with 0 passed for the rows.
  return beginGroup(dlg, "TabGroupBegin", id, flags, 1, 0, {});
}
Bool GroupBegin(HxfDialog* dlg, int32 id, int32 flags, int32 cols, int32 rows,
                const HxfStringStore* title, int32) {
  return beginGroup(dlg, "GroupBegin", id, flags, cols, rows, bytesOf(title));
}
// The spacing values are not kept; the answer says only whether the dialog is live.
// GroupBorderSpace behaves the same way.
Bool GroupSpace(HxfDialog* dlg, int32, int32) { return live(dlg, "GroupSpace") != nullptr; }
Bool GroupBorderSpace(HxfDialog* dlg, int32, int32, int32, int32) {
  return live(dlg, "GroupBorderSpace") != nullptr;
}
// Acts on the group being built, not on one named by an ID, so it belongs between GroupBegin and
// the matching GroupEnd.
Bool GroupBorder(HxfDialog* dlg, uint32 borderstyle) {
  Dialog* d = live(dlg, "GroupBorder");
  if (!d) return false;
  d->building()->border = borderstyle;
  return true;
}
Bool GroupEnd(HxfDialog* dlg) {
  Dialog* d = live(dlg, "GroupEnd");
  return d && d->endGroup();
}

Bool LoadDialogResource(HxfDialog* dlg, int32 id, HxfLocalResource* res, int32) {
  Dialog* d = live(dlg, "LoadDialogResource");
  Host& host = Host::current();
  auto* set = reinterpret_cast<ResourceSet*>(res);
  // The resource set comes from the plug-in as a bare pointer, so it is checked against the live
  // sets before the layout or any text is looked up in it.
  if (!d || !set || !host.resources().isLive(set)) return false;
  const DialogLayout* layout = host.resources().dialog(set, id);
  if (!layout) return false;
  // Layouts name their texts by ID. The lookup uses the same resource set as the layout, and a
  // text that is not there becomes an empty label, so the gadgets are still built.
  const Gadget* built = gui::buildLayout(*d, *layout, [&](int32_t textId) {
    const Text* text = host.resources().string(set, textId);
    return text ? textToBytes(*text) : std::string();
  });
  dialogs().changed(*d, {DialogChange::What::Layout, built->id}, "dialog-layout-loaded",
                    {{"layout", id}});
  return true;
}

// Gadgets found by ID
// ------------------------------------------------------------------------------

HxfGadget* FindGadget(HxfDialog* dlg, int32 id) {
  // Without a gadget pointer the search goes by ID alone.
  return handleOf(gadgetOf(live(dlg, "FindGadget"), id, nullptr));
}

// An ordinary gadget under this ID answers null, since a plug-in would otherwise treat it as a
// custom one.
HxfGadget* FindCustomGui(HxfDialog* dlg, int32 id) {
  Gadget* g = gadgetOf(live(dlg, "FindCustomGui"), id, nullptr);
  return g && g->customType ? handleOf(g) : nullptr;
}

Bool Enable(HxfDialog* dlg, int32 id, HxfGadget* gadget, Bool enable) {
  Dialog* d = live(dlg, "Enable");
  Gadget* g = gadgetOf(d, id, gadget);
  if (!g) return false;
  // The plug-in's value is reduced to true or false before comparing: a 2 for a gadget already
  // enabled counts as no change, whereas comparing 1 with 2 directly would report one. Setting the
  // present state again still succeeds, only without a change notice.
  if (g->enabled != bool(enable)) {
    g->enabled = enable;
    dialogs().changed(*d, {DialogChange::What::Enabled, g->id}, "dialog-enable",
                      {{"enabled", g->enabled}});
  }
  return true;
}

Bool IsEnabled(HxfDialog* dlg, int32 id, HxfGadget* gadget) {
  Gadget* g = gadgetOf(live(dlg, "IsEnabled"), id, gadget);
  return g && g->enabled;
}

// A popup button's entries: every string entry of the container, in order.
Bool SetPopup(HxfDialog* dlg, int32 id, HxfGadget* gadget, const HxfContainerStore* items) {
  Dialog* d = live(dlg, "SetPopup");
  Gadget* g = gadgetOf(d, id, gadget);
  // Everything is checked before the old items are cleared, so a refused call leaves the popup as
  // it was. An accepted container without texts empties it.
  if (!g || g->kind != gui::GadgetKind::Popup || !items) return false;
  g->items.clear();
  const Container& entries = containerOf(items);
  for (const auto* e = entries.first(); e; e = entries.next(e))
    if (const Text* t = e->value.text()) g->items.emplace_back(e->key, textToBytes(*t));
  dialogs().changed(*d, {DialogChange::What::Value, g->id}, "dialog-items",
                    {{"count", g->items.size()}});
  return true;
}

// The host lays out no pixels: views that draw the dialog give its gadgets their boxes.
Bool GetItemDim(HxfDialog* dlg, int32 id, HxfGadget* gadget, int32* x, int32* y, int32* w,
                int32* h) {
  Gadget* g = gadgetOf(live(dlg, "GetItemDim"), id, gadget);
  // A width of zero or less means that no box is there to report. All four outputs are required,
  // and none is written on failure.
  if (!g || g->box.w <= 0 || !x || !y || !w || !h) return false;
  *x = g->box.x;
  *y = g->box.y;
  *w = g->box.w;
  *h = g->box.h;
  return true;
}

Bool SetVisibleArea(HxfDialog* dlg, int32 scrollgroupid, int32 x1, int32 y1, int32 x2, int32 y2) {
  Gadget* g = gadgetOf(live(dlg, "SetVisibleArea"), scrollgroupid, nullptr);
  if (!g || !g->isGroup()) return false;
  // Corners come in, but origin and size are stored: (10, 20) to (110, 70) is kept as 10, 20, 100,
  // 50. GetVisibleArea adds them up again, so the two must change together.
  g->visibleArea = {x1, y1, x2 - x1, y2 - y1};
  return true;
}

Bool GetVisibleArea(HxfDialog* dlg, int32 scrollgroupid, int32* x1, int32* y1, int32* x2,
                    int32* y2) {
  Gadget* g = gadgetOf(live(dlg, "GetVisibleArea"), scrollgroupid, nullptr);
  if (!g || !g->isGroup() || !x1 || !y1 || !x2 || !y2) return false;
  *x1 = g->visibleArea.x;
  *y1 = g->visibleArea.y;
  *x2 = g->visibleArea.x + g->visibleArea.w;
  *y2 = g->visibleArea.y + g->visibleArea.h;
  return true;
}

// Values
// -----------------------------------------------------------------------------------------------

// 'bDRA' to a user area has it draw all of itself.
bool drawUserArea(Dialog& d, Gadget& g, const Container& msg) {
  // False means that the message was not a draw request for a user area, or that the area could
  // not draw yet. SendMessage then goes on to treat it as a value message.
  if (g.kind != gui::GadgetKind::UserArea || msg.id != DLGMSG_DRAW) return false;
  gui::UserArea* area = dialogs().areaOf(d, g.id);
  if (!area || !area->started) return false;
  dialogs().drawArea(*area);
  return true;
}

void SendMessage(HxfDialog* dlg, int32 id, HxfGadget* gadget, const HxfContainerStore* msg,
                 HxfVariantStore* result) {
  Dialog* d = live(dlg, "SendMessage");
  Gadget* g = gadgetOf(d, id, gadget);
  // Drawing is tried first and ends the call, so a drawn area causes no value change notice.
  if (g && msg && drawUserArea(*d, *g, containerOf(msg))) {
    if (result) variantOf(result) = Variant(int32_t(1));
    return;
  }
  // Short-circuiting keeps a missing gadget or message out of the value code. The result is
  // written even then, as 0, so a plug-in can tell an ignored message from one that was taken.
  const bool taken = g && msg && gui::applyValueMessage(*g, containerOf(msg));
  if (taken)
    dialogs().changed(*d, {DialogChange::What::Value, g->id}, "dialog-value", gui::valueJson(*g));
  if (result) variantOf(result) = Variant(int32_t(taken));
}

// Fails for a gadget that has no integer to give and leaves `value` untouched, so a plug-in may
// put its default there beforehand. GetReal works the same way.
Bool GetLong(HxfDialog* dlg, int32 id, HxfGadget* gadget, int32* value) {
  Gadget* g = gadgetOf(live(dlg, "GetLong"), id, gadget);
  const auto v = g ? gui::readInteger(*g) : std::nullopt;
  if (!v || !value) return false;
  *value = *v;
  return true;
}

Bool GetReal(HxfDialog* dlg, int32 id, HxfGadget* gadget, double* value) {
  Gadget* g = gadgetOf(live(dlg, "GetReal"), id, gadget);
  const auto v = g ? gui::readReal(*g) : std::nullopt;
  if (!v || !value) return false;
  *value = *v;
  return true;
}

// The text is made in the host allocator: the plug-in destroys it and gives the block back.
Bool GetString(HxfDialog* dlg, int32 id, HxfGadget* gadget, HxfStringStore** result) {
  Gadget* g = gadgetOf(live(dlg, "GetString"), id, gadget);
  const auto v = g ? gui::readText(*g) : std::nullopt;
  // Tested before allocating, so a gadget without text costs no block that someone would have to
  // give back.
  if (!v || !result) return false;
  void* block = Host::current().memory().alloc(sizeof(HxfStringStore), true, __LINE__, __FILE__);
  if (!block) return false;
  *result = static_cast<HxfStringStore*>(block);
  initText(*result, textFromBytes(*v));
  return true;
}

// Colour and brightness are kept apart: the vector is stored unscaled and GetColorField returns
// both as they were set. Other gadget kinds are refused.
Bool SetColorField(HxfDialog* dlg, int32 id, HxfGadget* gadget, const HxfVector* color,
                   double brightness, double, int32) {
  Dialog* d = live(dlg, "SetColorField");
  Gadget* g = gadgetOf(d, id, gadget);
  if (!g || g->kind != gui::GadgetKind::Color || !color) return false;
  g->color = vectorOf(*color);
  g->brightness = brightness;
  dialogs().changed(*d, {DialogChange::What::Value, g->id}, "dialog-value",
                    {{"color", {color->x, color->y, color->z}}, {"brightness", brightness}});
  return true;
}

Bool GetColorField(HxfDialog* dlg, int32 id, HxfGadget* gadget, HxfVector* color,
                   double* brightness) {
  Gadget* g = gadgetOf(live(dlg, "GetColorField"), id, gadget);
  if (!g || g->kind != gui::GadgetKind::Color || !color || !brightness) return false;
  *color = vectorStore(g->color);
  *brightness = g->brightness;
  return true;
}

// Drag and drop: the headless host has no pointer, so nothing is ever being dragged.
Bool GetDragObject(HxfDialog* dlg, const HxfContainerStore*, int32* type, void** object) {
  // Called only for its thread check; the answer is the same for any dialog. Both outputs are
  // still cleared, so the plug-in does not read old values.
  live(dlg, "GetDragObject");
  if (type) *type = 0;
  if (object) *object = nullptr;
  return false;
}

Bool SetDragDestination(HxfDialog* dlg, int32, HxfGadget*) {
  live(dlg, "SetDragDestination");
  return false;
}

// The window's identity, parent and coordinates
// -------------------------------------------------------

int32 GetId(HxfDialog* dlg) {
  Dialog* d = live(dlg, "GetId");
  return d ? d->pluginId : 0;
}

void* GetWindowHandle(HxfDialog* dlg) {
  live(dlg, "GetWindowHandle");
  return nullptr;
}

void ReleaseLink(HxfDialog* dlg) {
  if (Dialog* d = live(dlg, "ReleaseLink")) d->disown();
}

Bool SendParentMessage(HxfDialog* dlg, const HxfContainerStore*) {
  live(dlg, "SendParentMessage");
  return false;
}

Bool GetColorRGB(void*, int32 colorid, int32* r, int32* g, int32* b) {
  return gui::interfaceColor(colorid, r, g, b);
}

// A window's local coordinates start at its top left corner.
Bool Global2Local(HxfDialog* dlg, int32* x, int32* y) {
  Dialog* d = live(dlg, "Global2Local");
  // The coordinates are read and overwritten in place, so both pointers must hold global values on
  // entry. A negative placement counts as 0: with the window at 100, 130 becomes 30; with it at
  // -1, 130 stays 130.
  if (!d || !x || !y) return false;
  *x -= std::max(0, d->placement.x);
  *y -= std::max(0, d->placement.y);
  return true;
}

// One screen: its coordinates are the global ones.
Bool Screen2Local(HxfDialog* dlg, int32* x, int32* y) { return Global2Local(dlg, x, y); }

Bool GetInputState(HxfDialog* dlg, int32 device, int32 channel, HxfContainerStore* res) {
  // The dialog only decides whether the call is allowed. The state itself does not depend on it
  // and comes from the general group, as it does in GetInputEvent.
  if (!live(dlg, "GetInputState")) return false;
  return general_group::GetInputState(device, channel, res, nullptr);
}

Bool GetInputEvent(HxfDialog* dlg, int32 device, HxfContainerStore* res) {
  if (!live(dlg, "GetInputEvent")) return false;
  return general_group::GetInputEvent(device, res, nullptr);
}

void KillEvents(HxfDialog* dlg) {
  if (!live(dlg, "KillEvents")) return;
  int32_t code;
  // The loop has no body on purpose: each call takes one key from the queue and the code is
  // dropped, until none is left. Only keyboard input is discarded.
  while (Host::current().input().nextKey(BFM_INPUT_KEYBOARD, code)) {
  }
}

// Does not go through `live`, which would refuse a caller on another thread. Only the pointer and
// the area's ID are handed over, without looking at the dialog here.
void RedrawThreaded(HxfDialog* dlg, int32 id) {
  gui::Dialogs& all = dialogs();
  // Any thread may ask; the dialog is looked up again on the main thread.
  if (dlg) all.postAreaRedraw(objectOf(dlg), id);
}

// Icons are named by the decimal text of their registered ID.
Bool GetIconCoordInfo(int32* id, const char* ident) {
  if (!id || !ident || !*ident) return false;
  char* end = nullptr;
  const long n = std::strtol(ident, &end, 10);
  // The whole text must be a positive number: "12" gives 12, while "12a" stops at the letter and
  // is refused. The upper bound matters where long has 64 bits, as 4294967297 would otherwise be
  // cut down to 1.
  if (*end || n <= 0 || n > INT32_MAX) return false;
  HxfIconData icon{};
  // The icon is fetched only to learn whether the ID is registered; `id` keeps its old value if it
  // is not.
  if (!general_group::GetIcon(int32(n), &icon)) return false;
  *id = int32(n);
  return true;
}

// A part of a registered icon; a width or height of 0 keeps the icon's own.
Bool GetInterfaceIcon(int32 type, int32 x, int32 y, int32 w, int32 h, HxfIconData* icon) {
  HxfIconData whole{};
  if (!icon || !general_group::GetIcon(type, &whole)) return false;
  *icon = {whole.bmp, whole.x + x, whole.y + y, w > 0 ? w : whole.w, h > 0 ? h : whole.h};
  return true;
}

// Interface functions without a dialog: no popup menu can be shown without a window.
int32 ShowPopupMenu(HxfDialog*, int32, int32, const HxfContainerStore*, int32, int32* res) {
  recordUnavailable("ShowPopupMenu");
  if (res) *res = 0;
  return 0;
}

void Shortcut2String(int32 qualifier, int32 key, HxfStringStore* result) {
  initText(result, textFromBytes(gui::shortcutText(qualifier, key)));
}

Bool RemoveLastCursorInfo(void (*)()) { return true; }

}  // namespace dialog_group

template <>
const HxfDialogGroup* hostGroup<HxfDialogGroup>() {
  // Built on the first request and then shared. The entries are matched by name, so renaming a
  // function of this namespace also needs a change in the list.
  static const HxfDialogGroup filled = [] {
    HxfDialogGroup group{};
#define HXF_GROUP_NS dialog_group
#define HXF_GROUP_LIST "hxf_table/dialog.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
