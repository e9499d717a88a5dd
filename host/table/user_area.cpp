// User-area group: self-drawn areas of dialogs. Every entry works on the main thread only and
// on areas the host made; anything else answers the neutral result. What an area draws is
// painted on its canvas and recorded as the operations of its latest drawing.
#include "../gui/interface_style.h"
#include "../hosting/host.h"
#include "general.h"
#include "groups.h"
#include "handles.h"
#include "stores.h"

namespace hexaform {

namespace user_area_group {

namespace {

using gui::UserArea;

gui::Dialogs& dialogs() { return Host::current().dialogs(); }

UserArea* live(const HxfUserArea* area, const char* function) {
  if (!dialogs().onMainThread(function) || !area) return nullptr;
  return dialogs().findArea(objectOf(area));
}

// Null text counts as empty, so measuring and drawing need no null test of their own.
std::string bytesOf(const HxfStringStore* s) { return s ? textToBytes(textOf(s)) : std::string(); }

// Scales components from 0..1 to 0..255 and rounds to the nearest: 0.5 becomes 127.5 and then 128.
Rgb rgbOfVector(const HxfVector& v) {
  return rgbOf(int32_t(std::lround(v.x * 255.0)), int32_t(std::lround(v.y * 255.0)),
               int32_t(std::lround(v.z * 255.0)));
}

// An interface colour; one the host does not know is black.
Rgb rgbOfId(int32 colorid) {
  int32_t r = 0, g = 0, b = 0;
  gui::interfaceColor(colorid, &r, &g, &b);
  return rgbOf(r, g, b);
}

// A colour given as a vector is recorded as three numbers, one given by identifier as a single
// number, so the record shows which form the plug-in used.
nlohmann::json colourJson(const HxfVector* v, int32 id) {
  if (v) return {v->x, v->y, v->z};
  return id;
}

// The bitmap-drawing marker: fill with the area's background.
constexpr int32 kBackgroundMarker = -74565;

}  // namespace

void* GetObject(HxfUserArea* area) {
  UserArea* a = live(area, "GetObject");
  return a ? a->object : nullptr;
}

HxfUserArea* Attach(HxfDialog* dlg, int32 id, void* object, int32 usermode, HxfGadget* gadget) {
  if (!dialogs().onMainThread("Attach") || !dlg) return nullptr;
  gui::Dialog* d = dialogs().find(objectOf(dlg));
  UserArea* a = d ? dialogs().attachArea(*d, id, objectOf(gadget), object, usermode) : nullptr;
  return a ? handleOf(a) : nullptr;
}

void Free(HxfUserArea* area) {
  if (UserArea* a = live(area, "Free")) dialogs().freeArea(a);
}

int32 GetWidth(HxfUserArea* area) {
  UserArea* a = live(area, "GetWidth");
  // An area has no size to report until it has started, so both dimensions answer 0 before that.
  return a && a->started ? a->width() : 0;
}
int32 GetHeight(HxfUserArea* area) {
  UserArea* a = live(area, "GetHeight");
  return a && a->started ? a->height() : 0;
}
int32 GetId(HxfUserArea* area) {
  UserArea* a = live(area, "GetId");
  return a ? a->gadget : 0;
}
// Goes from the area to its dialog and on to the gadget that carries it. If any of them is not
// found, the area counts as disabled.
Bool IsEnabled(HxfUserArea* area) {
  UserArea* a = live(area, "IsEnabled");
  gui::Dialog* d = a ? dialogs().dialogOf(*a) : nullptr;
  const gui::Gadget* g = d ? d->gadget(a->gadget) : nullptr;
  return g && g->enabled;
}
Bool HasFocus(HxfUserArea* area) {
  UserArea* a = live(area, "HasFocus");
  gui::Dialog* d = a ? dialogs().dialogOf(*a) : nullptr;
  // Focus is kept by the dialog as a gadget identifier, so it is compared with the area's gadget
  // and not with the area itself.
  return d && d->focus == a->gadget;
}
// Areas of this host have no border of their own.
Bool GetBorderSize(HxfUserArea* area, int32, int32* l, int32* t, int32* r, int32* b) {
  // All four outputs are required; if one is missing, none is written.
  if (!live(area, "GetBorderSize") || !l || !t || !r || !b) return false;
  *l = *t = *r = *b = 0;
  return true;
}
// Negative sizes are raised to 0, so (-5, 20) is stored as 0 by 20.
void SetMinSize(HxfUserArea* area, int32 w, int32 h) {
  if (UserArea* a = live(area, "SetMinSize")) {
    a->minW = std::max(0, w);
    a->minH = std::max(0, h);
  }
}

// A null colour leaves both the pen and the record as they were.
void DrawSetPen(HxfUserArea* area, const HxfVector* color) {
  UserArea* a = live(area, "DrawSetPen");
  if (!a || !color) return;
  a->canvas.setPen(rgbOfVector(*color));
  a->record({"pen", colourJson(color, 0)});
}
void DrawSetPenId(HxfUserArea* area, int32 colorid) {
  UserArea* a = live(area, "DrawSetPenId");
  if (!a) return;
  a->canvas.setPen(rgbOfId(colorid));
  // The record keeps the identifier, not the colour it resolved to.
  a->record({"pen", colorid});
}
// One font: the interface's.
void DrawSetFont(HxfUserArea* area, int32 fontid) {
  // The request is only recorded. The canvas is not told, so text widths and the font height do
  // not depend on the chosen font.
  if (UserArea* a = live(area, "DrawSetFont")) a->record({"font", fontid});
}
int32 DrawGetTextWidth(HxfUserArea* area, const HxfStringStore* text) {
  UserArea* a = live(area, "DrawGetTextWidth");
  return a ? a->canvas.textWidth(bytesOf(text)) : 0;
}
int32 DrawGetTextWidthNodeName(HxfUserArea* area, HxfNode* node, int32) {
  UserArea* a = live(area, "DrawGetTextWidthNodeName");
  if (!a || !node) return 0;
  // The name comes from the node-method group's own GetName, so the width belongs to the same text
  // a plug-in gets when it asks for the name.
  return a->canvas.textWidth(bytesOf(hostGroup<HxfNodeMethodGroup>()->GetName(node)));
}
int32 DrawGetFontHeight(HxfUserArea* area) {
  UserArea* a = live(area, "DrawGetFontHeight");
  return a ? a->canvas.fontHeight() : 0;
}
// For the front and the back separately, a vector wins over the identifier, which is used only
// when the vector is null.
void DrawSetTextCol(HxfUserArea* area, const HxfVector* fg, int32 fgid, const HxfVector* bg,
                    int32 bgid) {
  UserArea* a = live(area, "DrawSetTextCol");
  if (!a) return;
  const Rgb front = fg ? rgbOfVector(*fg) : rgbOfId(fgid);
  // Both branches are wrapped in std::optional so that the conditional has one type. A background
  // colour is passed in either case.
  a->canvas.setTextColors(front,
                          bg ? std::optional(rgbOfVector(*bg)) : std::optional(rgbOfId(bgid)));
  a->record({"textcol", colourJson(fg, fgid), colourJson(bg, bgid)});
}
void DrawText(HxfUserArea* area, const HxfStringStore* text, int32 x, int32 y, int32 flags) {
  UserArea* a = live(area, "DrawText");
  if (!a) return;
  const std::string t = bytesOf(text);
  a->canvas.text(t, x, y);
  // The flags go into the record only; the canvas receives the text and its position.
  a->record({"text", t, x, y, flags});
}

// Like the other drawing entries, it paints and then records the same numbers. A change to one
// half must be made in the other too, or the record no longer describes the canvas.
void DrawLine(HxfUserArea* area, int32 x1, int32 y1, int32 x2, int32 y2) {
  UserArea* a = live(area, "DrawLine");
  if (!a) return;
  a->canvas.line(x1, y1, x2, y2);
  a->record({"line", x1, y1, x2, y2});
}
// Takes two corners, not a corner and a size as the clipping region does.
void DrawRectangle(HxfUserArea* area, int32 x1, int32 y1, int32 x2, int32 y2) {
  UserArea* a = live(area, "DrawRectangle");
  if (!a) return;
  a->canvas.fill(x1, y1, x2, y2);
  a->record({"rect", x1, y1, x2, y2});
}
void DrawBorder(HxfUserArea* area, int32 type, int32 x1, int32 y1, int32 x2, int32 y2) {
  UserArea* a = live(area, "DrawBorder");
  if (!a) return;
  a->canvas.border(type, x1, y1, x2, y2);
  a->record({"border", type, x1, y1, x2, y2});
}

// The background seen from (x, y) is the area's own background colour everywhere.
void DrawBitmap(HxfUserArea* area, HxfBitmap* bmp, int32 wx, int32 wy, int32 ww, int32 wh, int32 x,
                int32 y, int32 w, int32 h, int32 mode) {
  UserArea* a = live(area, "DrawBitmap");
  if (!a || !bmp) return;
  Bitmap& bitmap = *reinterpret_cast<Bitmap*>(bmp);
  // All three values must carry the marker; a single match is treated as an ordinary drawing. In
  // this case the plug-in's bitmap is written to and the canvas is left alone.
  if (wx == kBackgroundMarker && ww == kBackgroundMarker && mode == kBackgroundMarker) {
    // The second corner is part of the filled area, hence the - 1: a 64 by 32 bitmap is cleared
    // from (0, 0) to (63, 31).
    bitmap.clear(0, 0, bitmap.width() - 1, bitmap.height() - 1, rgbOfId(COLOR_AREA_BACKGROUND));
    a->record({"background", x, y});
    return;
  }
  a->canvas.bitmap(bitmap, wx, wy, ww, wh, x, y, w, h);
  // The mode is recorded but plays no part in the painting.
  a->record({"bitmap", wx, wy, ww, wh, x, y, w, h, mode});
}

// The region is given as a corner and a size, and it goes into the record because it affects what
// later operations leave on the canvas.
void SetClippingRegion(HxfUserArea* area, int32 x, int32 y, int32 w, int32 h) {
  UserArea* a = live(area, "SetClippingRegion");
  if (!a) return;
  a->canvas.setClip(x, y, w, h);
  a->record({"clip", x, y, w, h});
}
void ClearClippingRegion(HxfUserArea* area) {
  UserArea* a = live(area, "ClearClippingRegion");
  if (!a) return;
  a->canvas.clearClip();
  a->record({"noclip"});
}
// Drawing lands on the canvas at once, so buffering changes nothing but is granted.
Bool OffScreenOn(HxfUserArea* area, int32 x, int32 y, int32 w, int32 h) {
  // False is answered only for an area that live refuses.
  UserArea* a = live(area, "OffScreenOn");
  if (!a) return false;
  a->record({"offscreen", x, y, w, h});
  return true;
}
void ScrollArea(HxfUserArea* area, int32 xdiff, int32 ydiff, int32 x, int32 y, int32 w, int32 h) {
  UserArea* a = live(area, "ScrollArea");
  if (!a) return;
  a->canvas.scroll(xdiff, ydiff, x, y, w, h);
  a->record({"scroll", xdiff, ydiff, x, y, w, h});
}

// The timer is kept by the dialogs, so the request is handed on along with the area.
void SetTimer(HxfUserArea* area, int32 ms) {
  if (UserArea* a = live(area, "SetTimer")) dialogs().setAreaTimer(*a, ms);
}
// The area serves only as the entry check. The state itself is the host's, read by the general
// group, whichever area asks.
Bool GetInputState(HxfUserArea* area, int32 device, int32 channel, HxfContainerStore* res) {
  if (!live(area, "GetInputState")) return false;
  return general_group::GetInputState(device, channel, res, nullptr);
}
Bool GetInputEvent(HxfUserArea* area, int32 device, HxfContainerStore* res) {
  if (!live(area, "GetInputEvent")) return false;
  return general_group::GetInputEvent(device, res, nullptr);
}
void KillEvents(HxfUserArea* area) {
  if (!live(area, "KillEvents")) return;
  int32_t code;
  // Takes keys until the queue reports none left and throws the codes away. The queue belongs to
  // the host, so keys meant for other areas go too.
  while (Host::current().input().nextKey(BFM_INPUT_KEYBOARD, code)) {
  }
}
Bool IsHotkeyDown(HxfUserArea* area, int32 id) {
  // The input is asked only after the area has passed the check.
  return live(area, "IsHotkeyDown") && Host::current().input().isDown(BFM_INPUT_KEYBOARD, id);
}

// No pointer device: a drag ends as soon as it starts.
void MouseDragStart(HxfUserArea* area, int32, double, double, int32) {
  // Called for its check alone; there is no result to give.
  live(area, "MouseDragStart");
}
int32 MouseDrag(HxfUserArea* area, double* mx, double* my, HxfContainerStore*) {
  live(area, "MouseDrag");
  // The movement is zeroed even for an area that live refuses, so the caller never adds up
  // leftover values.
  if (mx) *mx = 0.0;
  if (my) *my = 0.0;
  return MOUSEDRAGRESULT_FINISHED;
}
int32 MouseDragEnd(HxfUserArea* area) {
  live(area, "MouseDragEnd");
  return MOUSEDRAGRESULT_FINISHED;
}
Bool HandleMouseDrag(HxfUserArea* area, const HxfContainerStore*, int32, void*, int32) {
  // The answer is the same for every area, so the result of the check is dropped.
  live(area, "HandleMouseDrag");
  return false;
}

// An area's local coordinates start at its gadget's top left corner in the window; a null
// coordinate is left out.
Bool Global2Local(HxfUserArea* area, int32* x, int32* y) {
  UserArea* a = live(area, "Global2Local");
  gui::Dialog* d = a ? dialogs().dialogOf(*a) : nullptr;
  if (!d) return false;
  const gui::Gadget* g = d->gadget(a->gadget);
  // With the dialog at 100 and the gadget at 20, left is 120 and a global x of 150 becomes 30. A
  // negative placement counts as 0, and without a gadget the dialog's corner alone is used.
  const int32_t left = std::max(0, d->placement.x) + (g ? g->box.x : 0);
  const int32_t top = std::max(0, d->placement.y) + (g ? g->box.y : 0);
  if (x) *x -= left;
  if (y) *y -= top;
  return true;
}
// Screen coordinates are treated as global ones, so both entries give the same result.
Bool Screen2Local(HxfUserArea* area, int32* x, int32* y) { return Global2Local(area, x, y); }

Bool SetDragDestination(HxfUserArea* area, int32) {
  live(area, "SetDragDestination");
  return false;
}

// The parent dialog hears of a new layout; other messages have no receiver in this host.
Bool SendParentMessage(HxfUserArea* area, const HxfContainerStore* msg) {
  UserArea* a = live(area, "SendParentMessage");
  gui::Dialog* d = a ? dialogs().dialogOf(*a) : nullptr;
  // A null message is refused like an area without a dialog, before anything is read from it.
  if (!d || !msg) return false;
  const Container& m = containerOf(msg);
  // The change names the area's gadget, and the message's identifier travels along as data.
  dialogs().changed(*d, {gui::DialogChange::What::Layout, a->gadget}, "area-parent-message",
                    {{"message", m.id}});
  return true;
}

}  // namespace user_area_group

template <>
const HxfUserAreaGroup* hostGroup<HxfUserAreaGroup>() {
  // Built on first use and shared by every later caller.
  static const HxfUserAreaGroup filled = [] {
    HxfUserAreaGroup group{};
#define HXF_GROUP_NS user_area_group
#define HXF_GROUP_LIST "hxf_table/user_area.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
