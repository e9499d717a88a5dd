// A self-drawn area of a dialog: the host reaches it through the dialog's callback, which
// hands it every message meant for the area, and it draws and reads input through the host's
// user-area group.
#ifndef HXF_USERAREA_H
#define HXF_USERAREA_H

#include "hxf_gedata.h"
#include "hxf_gui.h"

class BaseBitmap;
class BaseList2D;

typedef int32 MOUSEDRAGFLAGS;

class GeUserArea {
 public:
  GeUserArea();
  virtual ~GeUserArea();

  virtual Bool Init() { return true; }
  virtual Bool InitValues() { return true; }
  // False: no minimum size.
  virtual Bool GetMinSize(int32& w, int32& h);
  virtual void Sized(int32 w, int32 h);
  // Fills the region with the area's background.
  virtual void Draw(int32 x1, int32 y1, int32 x2, int32 y2);
  virtual void DrawMsg(int32 x1, int32 y1, int32 x2, int32 y2, const BaseContainer& msg);
  // True when the event was used.
  virtual Bool InputEvent(const BaseContainer& msg);
  virtual Bool CoreMessage(int32 id, const BaseContainer& msg);
  virtual void Timer(const BaseContainer& msg);
  // Routes the host's messages to the operations above.
  virtual int32 Message(const BaseContainer& msg, BaseContainer& result);

  // Size and identity.
  int32 GetWidth();
  int32 GetHeight();
  int32 GetId();
  Bool IsEnabled();
  Bool HasFocus();
  Bool GetBorderSize(int32 type, int32* l, int32* t, int32* r, int32* b);

  // Pens, fonts and text; colours are LVectors of 0 to 1 or interface colour IDs.
  void DrawSetPen(const LVector& color);
  void DrawSetPen(int32 colorid);
  // A vector or an integer value; any other kind is refused.
  void DrawSetPen(const GeData& d);
  void DrawSetFont(int32 fontid);
  int32 DrawGetTextWidth(const String& text);
  int32 DrawGetTextWidth_ListNodeName(BaseList2D* node, int32 fontid);
  int32 DrawGetFontHeight();
  void DrawSetTextCol(int32 fg, int32 bg);
  void DrawSetTextCol(const LVector& fg, int32 bg);
  void DrawSetTextCol(int32 fg, const LVector& bg);
  void DrawSetTextCol(const LVector& fg, const LVector& bg);
  void DrawSetTextCol(const GeData& fg, const GeData& bg);
  void DrawText(const String& text, int32 x, int32 y, int32 flags = 0);

  // Shapes and bitmaps.
  void DrawLine(int32 x1, int32 y1, int32 x2, int32 y2);
  void DrawRectangle(int32 x1, int32 y1, int32 x2, int32 y2);
  void DrawBorder(int32 type, int32 x1, int32 y1, int32 x2, int32 y2);
  void DrawBitmap(BaseBitmap* bmp, int32 wx, int32 wy, int32 ww, int32 wh, int32 x, int32 y,
                  int32 w, int32 h, int32 mode);
  // Fills `bmp` with the area's background as seen from (offx, offy).
  void FillBitmapBackground(BaseBitmap* bmp, int32 offx, int32 offy);

  // Clipping and buffering.
  void SetClippingRegion(int32 x, int32 y, int32 w, int32 h);
  void ClearClippingRegion();
  Bool OffScreenOn();
  Bool OffScreenOn(int32 x, int32 y, int32 w, int32 h);
  void ScrollArea(int32 xdiff, int32 ydiff, int32 x, int32 y, int32 w, int32 h);

  // Input.
  void SetTimer(int32 ms);
  Bool GetInputState(int32 device, int32 channel, BaseContainer& res);
  Bool GetInputEvent(int32 device, BaseContainer& res);
  void KillEvents();
  Bool IsHotkeyDown(int32 id);
  void MouseDragStart(int32 button, double mx, double my, MOUSEDRAGFLAGS flags);
  int32 MouseDrag(double* mx, double* my, BaseContainer* channels);
  int32 MouseDragEnd();
  Bool HandleMouseDrag(const BaseContainer& msg, int32 type, void* data, int32 flags);

  // Coordinates: local ones start at the area's top left corner.
  Bool Global2Local(int32* x, int32* y);
  Bool Screen2Local(int32* x, int32* y);
  Bool Local2Global(int32* x, int32* y);
  Bool Local2Screen(int32* x, int32* y);
  Bool GetColorRGB(int32 colorid, int32& r, int32& g, int32& b);

  // Drag and drop.
  Bool SetDragDestination(int32 cursor);
  // The drag position of `msg` in local coordinates.
  Bool GetDragPosition(const BaseContainer& msg, int32* x, int32* y);
  Bool GetDragObject(const BaseContainer& msg, int32* type, void** object);
  Bool CheckDropArea(const BaseContainer& msg, Bool horiz, Bool vert);

  // The dialog around the area.
  Bool SendParentMessage(const BaseContainer& msg);
  void LayoutChanged();
  // Draws the area again; `threaded` is the form for a caller off the main thread.
  void Redraw(Bool threaded = false);

  GeDialog* GetDialog() const { return dialog; }

  GeUserArea(const GeUserArea&) = delete;
  GeUserArea& operator=(const GeUserArea&) = delete;

 private:
  friend class GeDialog;

  CUserArea* cua;
  GeDialog* dialog;
};

#endif
