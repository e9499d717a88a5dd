// The user area: its routing of the host's messages, its attachment to a dialog's gadget and
// the forwards of its drawing, input and coordinates to the host's user-area group.
#include "hxf_userarea.h"

#include "hxf_assert.h"
#include "hxf_basebitmap.h"
#include "hxf_message_routing.h"
#include "hxf_node.h"
#include "hxf_os.h"

namespace {

// The group is fetched from t_HXFOS on each call and not kept, so the methods below hold no table
// pointer of their own. They pass cua along to say which host area is meant.
const HxfUserAreaGroup* Ua() { return t_HXFOS->userArea; }

const char* const kSource = "hxf_gui";
// One number for each place that refuses a GeData. It goes to GeAssertReport together with
// kSource, so a report tells which branch was reached.
enum {
  LINE_PEN_KIND = 1289,
  LINE_TEXTCOL_VECTOR = 1405,
  LINE_TEXTCOL_INTEGER = 1414,
  LINE_TEXTCOL_OTHER = 1417,
};
// Every place of a bitmap drawing but the offset holds it: fill with the background.
enum : int32 { BACKGROUND_MARKER = -74565 };

// No copy is made: the host reads the LVector's own memory, which relies on the equal sizes
// asserted in hxf_vector.h. The pointer is good only while the vector lives; a temporary lasts
// until the end of the full expression, long enough for the host call it is passed to.
const HxfVector* V(const LVector& v) { return reinterpret_cast<const HxfVector*>(&v); }

// Local to global is global to local of the negated point, negated back; a null coordinate
// stays out of it.
Bool Negated(int32* x, int32* y, Bool (*convert)(HxfUserArea*, int32*, int32*), HxfUserArea* area) {
  // This holds because the conversion is a plain shift. With the area's corner at global (100,
  // 50), local (10, 5) becomes (-10, -5), the conversion subtracts the corner to give (-110, -55),
  // and the second negation yields (110, 55).
  if (x) *x = -*x;
  if (y) *y = -*y;
  const Bool answer = convert(area, x, y);
  // Done whatever the answer, so a coordinate that convert left alone comes back with its original
  // sign.
  if (x) *x = -*x;
  if (y) *y = -*y;
  return answer;
}

}  // namespace

// Both stay null until GeDialog::AttachUserArea fills them, so drawing, sizes and input have no
// host area to act on before that.
GeUserArea::GeUserArea() : cua(nullptr), dialog(nullptr) {}

GeUserArea::~GeUserArea() {
  // Attach gave the host this object's address, so the host area has to go before the object does.
  Ua()->Free(cua);
  cua = nullptr;
  dialog = nullptr;
}

Bool GeDialog::AttachUserArea(GeUserArea& ua, GadgetPtr g, int32 usermode) {
  // An area attached before gives up its old host area first; otherwise the new pointer would
  // overwrite the only one held here.
  Ua()->Free(ua.cua);
  ua.cua = nullptr;
  ua.dialog = this;
  // The host keeps reaching the object through &ua, so it must stay at this address while
  // attached. On failure cua is null and the answer false, though dialog is already set.
  ua.cua = Ua()->Attach(cd, g.id, &ua, usermode, g.gadget);
  return ua.cua != nullptr;
}

// Routing --------------------------------------------------------------------------------------

Bool GeUserArea::GetMinSize(int32&, int32&) { return false; }
void GeUserArea::Sized(int32, int32) {}
// The pen must be set before the rectangle, which takes no colour of its own. A sub-class that
// overrides this paints its own background.
void GeUserArea::Draw(int32 x1, int32 y1, int32 x2, int32 y2) {
  DrawSetPen(int32(COLOR_AREA_BACKGROUND));
  DrawRectangle(x1, y1, x2, y2);
}
// The default drops the message and keeps the region. Override this one instead of Draw when the
// drawing depends on other entries of the message.
void GeUserArea::DrawMsg(int32 x1, int32 y1, int32 x2, int32 y2, const BaseContainer&) {
  Draw(x1, y1, x2, y2);
}
Bool GeUserArea::InputEvent(const BaseContainer&) { return false; }
Bool GeUserArea::CoreMessage(int32, const BaseContainer&) { return true; }
void GeUserArea::Timer(const BaseContainer&) {}

// A sub-class that overrides this must pass on what it does not handle, or the virtual operations
// below are no longer called.
int32 GeUserArea::Message(const BaseContainer& msg, BaseContainer&) {
  int32 answer = 0;
  // Timer and core messages are settled first, with the answer set by the routing helper; the
  // switch sees only the rest.
  if (RouteTimerAndCoreMessages(*this, msg, answer)) return answer;
  switch (msg.GetId()) {
    case DLGMSG_MINSIZE: {
      int32 w = 0, h = 0;
      // When GetMinSize declines, the host is told no size, but the message still counts as
      // handled.
      if (GetMinSize(w, h)) Ua()->SetMinSize(cua, w, h);
      return 1;
    }
    case DLGMSG_DRAW:
      // Entries 1 to 4 of the message are the region's x1, y1, x2 and y2.
      DrawMsg(msg.GetLong(1), msg.GetLong(2), msg.GetLong(3), msg.GetLong(4), msg);
      return 1;
    case DLGMSG_INIT:
      // The result of Init is not passed on: the host gets 1 even when it returns false.
      // InitValues below is treated the same way.
      Init();
      return 1;
    case DLGMSG_INPUT:
      // Here the answer is the operation's own, so an unused event reports 0.
      return InputEvent(msg);
    case DLGMSG_RESIZED: {
      // The new size is asked from the host, not read from the message.
      const int32 h = GetHeight();
      Sized(GetWidth(), h);
      return 1;
    }
    case DLGMSG_INITVALUES:
      InitValues();
      return 1;
    default:
      return 0;
  }
}

// Size and identity -----------------------------------------------------------------------------

int32 GeUserArea::GetWidth() { return Ua()->GetWidth(cua); }
int32 GeUserArea::GetHeight() { return Ua()->GetHeight(cua); }
int32 GeUserArea::GetId() { return Ua()->GetId(cua); }
Bool GeUserArea::IsEnabled() { return Ua()->IsEnabled(cua); }
Bool GeUserArea::HasFocus() { return Ua()->HasFocus(cua); }
Bool GeUserArea::GetBorderSize(int32 type, int32* l, int32* t, int32* r, int32* b) {
  return Ua()->GetBorderSize(cua, type, l, t, r, b);
}

// Pens, fonts and text ---------------------------------------------------------------------------

void GeUserArea::DrawSetPen(const LVector& color) { Ua()->DrawSetPen(cua, V(color)); }
void GeUserArea::DrawSetPen(int32 colorid) { Ua()->DrawSetPenId(cua, colorid); }

// Picks the overload by the kind of value held. A refused kind is reported and leaves the pen as
// it was.
void GeUserArea::DrawSetPen(const GeData& d) {
  switch (d.GetType()) {
    case GEDATA_VECTOR:
      DrawSetPen(d.GetVector());
      break;
    case GEDATA_LONG:
      DrawSetPen(d.GetLong());
      break;
    default:
      GeAssertReport(LINE_PEN_KIND, kSource);
  }
}

void GeUserArea::DrawSetFont(int32 fontid) { Ua()->DrawSetFont(cua, fontid); }
int32 GeUserArea::DrawGetTextWidth(const String& text) {
  return Ua()->DrawGetTextWidth(cua, text.Store());
}
int32 GeUserArea::DrawGetTextWidth_ListNodeName(BaseList2D* node, int32 fontid) {
  return Ua()->DrawGetTextWidthNodeName(cua, reinterpret_cast<HxfNode*>(node), fontid);
}
int32 GeUserArea::DrawGetFontHeight() { return Ua()->DrawGetFontHeight(cua); }

// Each colour travels as a vector pointer followed by an ID. A null vector leaves the ID to count;
// where a vector is given, the ID is just 0.
void GeUserArea::DrawSetTextCol(int32 fg, int32 bg) {
  Ua()->DrawSetTextCol(cua, nullptr, fg, nullptr, bg);
}
void GeUserArea::DrawSetTextCol(const LVector& fg, int32 bg) {
  Ua()->DrawSetTextCol(cua, V(fg), 0, nullptr, bg);
}
void GeUserArea::DrawSetTextCol(int32 fg, const LVector& bg) {
  Ua()->DrawSetTextCol(cua, nullptr, fg, V(bg), 0);
}
void GeUserArea::DrawSetTextCol(const LVector& fg, const LVector& bg) {
  Ua()->DrawSetTextCol(cua, V(fg), 0, V(bg), 0);
}

// Both kinds must be known before an overload can be chosen. A vector foreground with an integer
// background, for example, reaches the host as V(fg), 0, nullptr, bg. A refused pair sets neither
// colour.
void GeUserArea::DrawSetTextCol(const GeData& fg, const GeData& bg) {
  const int32 f = fg.GetType(), b = bg.GetType();
  if (f == GEDATA_VECTOR) {
    if (b == GEDATA_VECTOR) return DrawSetTextCol(fg.GetVector(), bg.GetVector());
    if (b == GEDATA_LONG) return DrawSetTextCol(fg.GetVector(), bg.GetLong());
    return GeAssertReport(LINE_TEXTCOL_VECTOR, kSource);
  }
  if (f == GEDATA_LONG) {
    if (b == GEDATA_VECTOR) return DrawSetTextCol(fg.GetLong(), bg.GetVector());
    if (b == GEDATA_LONG) return DrawSetTextCol(fg.GetLong(), bg.GetLong());
    return GeAssertReport(LINE_TEXTCOL_INTEGER, kSource);
  }
  // Reached when the foreground is neither kind, whatever the background is.
  GeAssertReport(LINE_TEXTCOL_OTHER, kSource);
}

void GeUserArea::DrawText(const String& text, int32 x, int32 y, int32 flags) {
  Ua()->DrawText(cua, text.Store(), x, y, flags);
}

// Shapes and bitmaps ------------------------------------------------------------------------------

void GeUserArea::DrawLine(int32 x1, int32 y1, int32 x2, int32 y2) {
  Ua()->DrawLine(cua, x1, y1, x2, y2);
}
void GeUserArea::DrawRectangle(int32 x1, int32 y1, int32 x2, int32 y2) {
  Ua()->DrawRectangle(cua, x1, y1, x2, y2);
}
void GeUserArea::DrawBorder(int32 type, int32 x1, int32 y1, int32 x2, int32 y2) {
  Ua()->DrawBorder(cua, type, x1, y1, x2, y2);
}
void GeUserArea::DrawBitmap(BaseBitmap* bmp, int32 wx, int32 wy, int32 ww, int32 wh, int32 x,
                            int32 y, int32 w, int32 h, int32 mode) {
  Ua()->DrawBitmap(cua, reinterpret_cast<HxfBitmap*>(bmp), wx, wy, ww, wh, x, y, w, h, mode);
}
void GeUserArea::FillBitmapBackground(BaseBitmap* bmp, int32 offx, int32 offy) {
  const int32 m = BACKGROUND_MARKER;
  // Only the bitmap and the offset carry real values; the offset travels in the x and y places.
  DrawBitmap(bmp, m, m, m, m, offx, offy, m, m, m);
}

// Clipping and buffering --------------------------------------------------------------------------

void GeUserArea::SetClippingRegion(int32 x, int32 y, int32 w, int32 h) {
  Ua()->SetClippingRegion(cua, x, y, w, h);
}
void GeUserArea::ClearClippingRegion() { Ua()->ClearClippingRegion(cua); }
Bool GeUserArea::OffScreenOn() { return Ua()->OffScreenOn(cua, 0, 0, -1, -1); }
Bool GeUserArea::OffScreenOn(int32 x, int32 y, int32 w, int32 h) {
  return Ua()->OffScreenOn(cua, x, y, w, h);
}
void GeUserArea::ScrollArea(int32 xdiff, int32 ydiff, int32 x, int32 y, int32 w, int32 h) {
  Ua()->ScrollArea(cua, xdiff, ydiff, x, y, w, h);
}

// Input
// ---------------------------------------------------------------------------------------------

void GeUserArea::SetTimer(int32 ms) { Ua()->SetTimer(cua, ms); }
Bool GeUserArea::GetInputState(int32 device, int32 channel, BaseContainer& res) {
  return Ua()->GetInputState(cua, device, channel, res.Store());
}
Bool GeUserArea::GetInputEvent(int32 device, BaseContainer& res) {
  return Ua()->GetInputEvent(cua, device, res.Store());
}
void GeUserArea::KillEvents() { Ua()->KillEvents(cua); }
Bool GeUserArea::IsHotkeyDown(int32 id) { return Ua()->IsHotkeyDown(cua, id); }
void GeUserArea::MouseDragStart(int32 button, double mx, double my, MOUSEDRAGFLAGS flags) {
  Ua()->MouseDragStart(cua, button, mx, my, flags);
}
int32 GeUserArea::MouseDrag(double* mx, double* my, BaseContainer* channels) {
  // channels may be null, and the host then gets null in place of a container.
  return Ua()->MouseDrag(cua, mx, my, channels ? channels->Store() : nullptr);
}
int32 GeUserArea::MouseDragEnd() { return Ua()->MouseDragEnd(cua); }
Bool GeUserArea::HandleMouseDrag(const BaseContainer& msg, int32 type, void* data, int32 flags) {
  return Ua()->HandleMouseDrag(cua, msg.Store(), type, data, flags);
}

// Coordinates
// ---------------------------------------------------------------------------------------

Bool GeUserArea::Global2Local(int32* x, int32* y) { return Ua()->Global2Local(cua, x, y); }
Bool GeUserArea::Screen2Local(int32* x, int32* y) { return Ua()->Screen2Local(cua, x, y); }
// The host's group is used in one direction only; this and Local2Screen derive the way back
// through Negated.
Bool GeUserArea::Local2Global(int32* x, int32* y) { return Negated(x, y, Ua()->Global2Local, cua); }
Bool GeUserArea::Local2Screen(int32* x, int32* y) { return Negated(x, y, Ua()->Screen2Local, cua); }
Bool GeUserArea::GetColorRGB(int32 colorid, int32& r, int32& g, int32& b) {
  // Colours come from the dialog group, unlike the other forwards, but are still asked for with
  // this area's handle.
  return t_HXFOS->dialog->GetColorRGB(cua, colorid, &r, &g, &b);
}

// Drag and drop
// ---------------------------------------------------------------------------------------

Bool GeUserArea::SetDragDestination(int32 cursor) { return Ua()->SetDragDestination(cua, cursor); }

Bool GeUserArea::GetDragPosition(const BaseContainer& msg, int32* x, int32* y) {
  *x = msg.GetLong(DLGMSG_DRAG_X);
  *y = msg.GetLong(DLGMSG_DRAG_Y);
  // The message holds screen coordinates, so they are converted in place. Both pointers must be
  // valid, since they are written before the conversion and keep a value even if it answers false.
  return Screen2Local(x, y);
}

Bool GeUserArea::GetDragObject(const BaseContainer& msg, int32* type, void** object) {
  // Without a dialog, type and object are left untouched.
  return dialog ? dialog->GetDragObject(msg, type, object) : false;
}

Bool GeUserArea::CheckDropArea(const BaseContainer& msg, Bool horiz, Bool vert) {
  // The dialog finds the area by its gadget ID, the same way Redraw addresses it.
  return dialog ? dialog->CheckDropArea(GadgetPtr(GetId()), msg, horiz, vert) : false;
}

// The dialog around the area
// ----------------------------------------------------------------------------

Bool GeUserArea::SendParentMessage(const BaseContainer& msg) {
  Ua()->SendParentMessage(cua, msg.Store());
  // The host call's outcome is not looked at, so true says only that the message was sent.
  return true;
}

void GeUserArea::LayoutChanged() { SendParentMessage(BaseContainer(DLGMSG_LAYOUTCHANGED)); }

void GeUserArea::Redraw(Bool threaded) {
  // An area never attached has nothing to redraw, and the request is dropped silently.
  if (!dialog) return;
  if (threaded) {
    // The threaded form hands the host the dialog's handle and the gadget ID, and sends no draw
    // message from the calling thread.
    t_HXFOS->dialog->RedrawThreaded(dialog->cd, GetId());
    return;
  }
  // The message goes through the dialog to the gadget and carries no region entries of its own.
  dialog->SendMessage(GadgetPtr(GetId()), BaseContainer(DLGMSG_DRAW));
}
