// Dialogs: the base every dialog derives from, the one callback through which the host reaches
// it, the operations that build and drive its window, and the values of its gadgets.
#ifndef HXF_GUI_H
#define HXF_GUI_H

#include "hxf_container.h"
#include "hxf_filename.h"
#include "hxf_string.h"
#include "hxf_vector.h"

class BaseDocument;
class GeResource;
class GeUserArea;
class SubDialog;

typedef HxfDialog CDialog;
typedef HxfUserArea CUserArea;
typedef int32 DLG_TYPE;

// Names one gadget: its ID from the layout and, when known, the host's pointer to it.
struct GadgetPtr {
  GadgetPtr(int32 gadgetId) : id(gadgetId), gadget(nullptr) {}
  GadgetPtr(int32 gadgetId, HxfGadget* g) : id(gadgetId), gadget(g) {}
  int32 id;
  HxfGadget* gadget;
};

template <class T>
class TriState;

// A separator with no range of its own: the second range of an integer value left out.
enum : int32 { LONG_RANGE_MIN = -2147483647, LONG_RANGE_MAX = 2147483647 };

class GeDialog {
 public:
  GeDialog();
  virtual ~GeDialog();

  virtual Bool CreateLayout() { return true; }
  virtual Bool InitValues() { return true; }
  virtual Bool CoreMessage(int32 id, const BaseContainer& msg);
  virtual Bool Command(int32 id, const BaseContainer& msg);
  // True keeps the window open.
  virtual Bool AskClose() { return false; }
  virtual void Timer(const BaseContainer& msg);
  virtual void DestroyWindow() {}
  // Routes the host's messages to the operations above; `result` is the answer to the host.
  virtual int32 Message(const BaseContainer& msg, BaseContainer& result);

  // The window.
  Bool Open(DLG_TYPE type, int32 pluginid, int32 xpos = -1, int32 ypos = -1, int32 defaultw = 0,
            int32 defaulth = 0, int32 subid = 0);
  Bool RestoreLayout(int32 pluginid, int32 subid, void* layoutdata);
  Bool Close();
  Bool Close(int32 flags);
  Bool SetTimer(int32 ms);
  void SetTitle(const String& title);
  Bool IsOpen();
  Bool IsVisible();
  Bool CheckClose();
  Bool CheckValueRanges();
  int32 GetId();
  void* GetWindowHandle();
  void ReleaseLink();
  Bool SendParentMessage(const BaseContainer& msg);
  Bool GetColorRGB(int32 colorid, int32& r, int32& g, int32& b);
  Bool GetInputState(int32 device, int32 channel, BaseContainer& res);
  Bool GetInputEvent(int32 device, BaseContainer& res);
  void KillEvents();
  Bool Local2Global(int32* x, int32* y);
  Bool Local2Screen(int32* x, int32* y);
  Bool Global2Local(int32* x, int32* y);
  Bool Screen2Local(int32* x, int32* y);

  // Gadgets added to the group being built; null when the host made none.
  HxfGadget* AddCheckbox(int32 id, int32 flags, int32 initw, int32 inith, const String& name);
  HxfGadget* AddStaticText(int32 id, int32 flags, int32 initw, int32 inith, const String& name,
                           int32 style);
  HxfGadget* AddButton(int32 id, int32 flags, int32 initw, int32 inith, const String& name);
  HxfGadget* AddArrowButton(int32 id, int32 flags, int32 initw, int32 inith, int32 arrowtype);
  HxfGadget* AddEditText(int32 id, int32 flags, int32 initw = 0, int32 inith = 0,
                         int32 editflags = 0);
  HxfGadget* AddEditNumber(int32 id, int32 flags, int32 initw = 0, int32 inith = 0);
  HxfGadget* AddEditNumberArrows(int32 id, int32 flags, int32 initw = 0, int32 inith = 0);
  HxfGadget* AddEditSlider(int32 id, int32 flags, int32 initw = 0, int32 inith = 0);
  HxfGadget* AddSlider(int32 id, int32 flags, int32 initw = 0, int32 inith = 0);
  HxfGadget* AddColorField(int32 id, int32 flags, int32 initw = 0, int32 inith = 0,
                           int32 colorflags = 0);
  HxfGadget* AddColorChooser(int32 id, int32 flags, int32 initw = 0, int32 inith = 0,
                             int32 colorflags = 0);
  HxfGadget* AddUserArea(int32 id, int32 flags, int32 initw = 0, int32 inith = 0);
  HxfGadget* AddComboBox(int32 id, int32 flags, int32 initw = 0, int32 inith = 0, int32 style = 0);
  HxfGadget* AddPopupButton(int32 id, int32 flags, int32 initw = 0, int32 inith = 0);
  HxfGadget* AddRadioButton(int32 id, int32 flags, int32 initw, int32 inith, const String& name);
  HxfGadget* AddMultiLineEditText(int32 id, int32 flags, int32 initw = 0, int32 inith = 0,
                                  int32 style = 0);
  HxfGadget* AddRadioText(int32 id, int32 flags, int32 initw, int32 inith, const String& name);
  HxfGadget* AddEditShortcut(int32 id, int32 flags, int32 initw = 0, int32 inith = 0,
                             int32 style = 0);
  HxfGadget* AddComboButton(int32 id, int32 flags, int32 initw = 0, int32 inith = 0,
                            int32 style = 0);
  HxfGadget* AddSeparatorH(int32 initw, int32 flags = 0);
  HxfGadget* AddSeparatorV(int32 inith, int32 flags = 0);
  HxfGadget* AddCustomGui(int32 id, int32 pluginid, const String& name, int32 flags, int32 minw,
                          int32 minh, const BaseContainer& customdata);

  // Other dialog commands.
  Bool AddRadioGroup(int32 id, int32 flags, int32 columns = 1, int32 rows = 0);
  Bool AddChild(GadgetPtr g, int32 subid, const String& child);
  Bool AddChildren(GadgetPtr g, const BaseContainer& children);
  Bool FreeChildren(GadgetPtr g);
  Bool AddDlgGroup(int32 type);
  Bool LayoutChanged(GadgetPtr g);
  Bool LayoutChangedNoRedraw(GadgetPtr g);
  Bool Activate(GadgetPtr g);
  void MenuSubBegin(const String& title);
  void MenuSubEnd();
  void MenuAddCommand(int32 cmdid);
  void MenuFlushAll();
  Bool LayoutFlushGroup(GadgetPtr g);
  void MenuFinished();
  void MenuAddString(int32 id, const String& text);
  void MenuAddSeparator();
  void MenuInitString(int32 id, Bool enabled, Bool value);
  Bool MenuSetResource(int32 id);
  Bool AddListView(int32 id, int32 flags, int32 initw = 0, int32 inith = 0);
  Bool AddSubDialog(int32 id, int32 flags, int32 initw = 0, int32 inith = 0);
  Bool CheckTristateChange(GadgetPtr g);
  Bool ScrollGroupBegin(int32 id, int32 flags, int32 scrollflags, int32 initw = 0, int32 inith = 0);
  Bool RemoveElement(GadgetPtr g);
  Bool GroupBeginInMenuLine();
  Bool GroupWeightsSave(GadgetPtr g, BaseContainer& weights);
  Bool GroupWeightsLoad(GadgetPtr g, const BaseContainer& weights);
  Bool HideElement(GadgetPtr g, Bool hide);
  Bool SetDefaultColor(GadgetPtr g, int32 colorid, const LVector& color);
  Bool SetDefaultColor(GadgetPtr g, int32 colorid, int32 pen);

  // Groups.
  Bool TabGroupBegin(int32 id, int32 flags, int32 tabtype = 0);
  Bool GroupBegin(int32 id, int32 flags, int32 cols, int32 rows, const String& title,
                  int32 groupflags);
  Bool GroupSpace(int32 spacex, int32 spacey);
  Bool GroupBorderSpace(int32 left, int32 top, int32 right, int32 bottom);
  Bool GroupBorder(uint32 borderstyle);
  Bool GroupBorderNoTitle(uint32 borderstyle);
  Bool GroupEnd();

  // Layout from resources and gadgets found in it.
  Bool LoadDialogResource(int32 id, GeResource* lr, int32 flags);
  // Binds a user-area object to a user-area gadget; false when the host gives no area.
  Bool AttachUserArea(GeUserArea& ua, GadgetPtr g, int32 usermode = 0);
  // Places a sub-dialog into the sub-dialog gadget `id`; its layout is built anew.
  Bool AttachSubDialog(SubDialog* sub, int32 id);
  HxfGadget* FindCustomGui(int32 id, int32 pluginid);
  Bool Enable(GadgetPtr g, Bool enable);
  Bool IsEnabled(GadgetPtr g);
  Bool SetPopup(GadgetPtr g, const BaseContainer& items);
  Bool GetItemDim(GadgetPtr g, int32* x, int32* y, int32* w, int32* h);
  Bool SetVisibleArea(int32 scrollgroupid, int32 x1, int32 y1, int32 x2, int32 y2);
  Bool GetVisibleArea(int32 scrollgroupid, int32* x1, int32* y1, int32* x2, int32* y2);

  // Skips a core message that was handled already; `lastid` null keeps the number here.
  Bool CheckCoreMessage(const BaseContainer& msg, int32* lastid = nullptr);
  // Answers the host's request for a help text with `text`.
  static Bool HandleHelpString(const BaseContainer& msg, BaseContainer& result, const String& text);

  // Gadget values. The setters describe the value in a message to the gadget and answer
  // whether it took it; the percent and angle setters take the value in the gadget's own unit
  // (a fraction, radians) and only the limits and step as shown (percent, degrees).
  GeData SendMessage(GadgetPtr g, const BaseContainer& msg);
  Bool SetLong(GadgetPtr g, int32 value, int32 min = LONG_RANGE_MIN, int32 max = LONG_RANGE_MAX,
               int32 step = 1, int32 tristate = 0, int32 min2 = LONG_RANGE_MIN,
               int32 max2 = LONG_RANGE_MAX);
  Bool SetLong(GadgetPtr g, const TriState<int32>& v, int32 min = LONG_RANGE_MIN,
               int32 max = LONG_RANGE_MAX, int32 step = 1, int32 min2 = LONG_RANGE_MIN,
               int32 max2 = LONG_RANGE_MAX);
  Bool SetLong(GadgetPtr g, const BaseContainer* bc, int32 bcid, int32 min = LONG_RANGE_MIN,
               int32 max = LONG_RANGE_MAX, int32 step = 1, int32 min2 = LONG_RANGE_MIN,
               int32 max2 = LONG_RANGE_MAX);
  Bool SetBool(GadgetPtr g, Bool value, Bool tristate = false);
  Bool SetBool(GadgetPtr g, const TriState<int32>& v);
  Bool SetBool(GadgetPtr g, const BaseContainer* bc, int32 bcid);
  Bool SetReal(GadgetPtr g, double value, double min = -1e300, double max = 1e300,
               double step = 1.0, int32 format = 0, double min2 = 0.0, double max2 = 0.0,
               Bool quadscale = false, int32 tristate = 0);
  Bool SetReal(GadgetPtr g, const TriState<double>& v, double min = -1e300, double max = 1e300,
               double step = 1.0, int32 format = 0, double min2 = 0.0, double max2 = 0.0,
               Bool quadscale = false);
  Bool SetReal(GadgetPtr g, const BaseContainer* bc, int32 bcid, double min = -1e300,
               double max = 1e300, double step = 1.0, int32 format = 0, double min2 = 0.0,
               double max2 = 0.0, Bool quadscale = false);
  Bool SetPercent(GadgetPtr g, double value, double min = 0.0, double max = 100.0,
                  double step = 1.0, int32 tristate = 0);
  Bool SetPercent(GadgetPtr g, const TriState<double>& v, double min = 0.0, double max = 100.0,
                  double step = 1.0);
  Bool SetPercent(GadgetPtr g, const BaseContainer* bc, int32 bcid, double min = 0.0,
                  double max = 100.0, double step = 1.0);
  Bool SetDegree(GadgetPtr g, double value, double min = -1e300, double max = 1e300,
                 double step = 1.0, int32 tristate = 0);
  Bool SetDegree(GadgetPtr g, const TriState<double>& v, double min = -1e300, double max = 1e300,
                 double step = 1.0);
  Bool SetDegree(GadgetPtr g, const BaseContainer* bc, int32 bcid, double min = -1e300,
                 double max = 1e300, double step = 1.0);
  Bool SetMeter(GadgetPtr g, double value, double min = -1e300, double max = 1e300,
                double step = 1.0, int32 tristate = 0);
  Bool SetMeter(GadgetPtr g, const TriState<double>& v, double min = -1e300, double max = 1e300,
                double step = 1.0);
  Bool SetMeter(GadgetPtr g, const BaseContainer* bc, int32 bcid, double min = -1e300,
                double max = 1e300, double step = 1.0);
  Bool SetTime(GadgetPtr g, const BaseDocument* doc, const BaseTime& value, const BaseTime& min,
               const BaseTime& max, int32 tristate = 0);
  Bool SetTime(GadgetPtr g, const BaseDocument* doc, const TriState<BaseTime>& v,
               const BaseTime& min, const BaseTime& max);
  Bool SetTime(GadgetPtr g, const BaseDocument* doc, const BaseContainer* bc, int32 bcid,
               const BaseTime& min, const BaseTime& max);
  Bool SetString(GadgetPtr g, const String& text, int32 tristate = 0, int32 flags = 0);
  Bool SetString(GadgetPtr g, const TriState<String>& v, int32 flags = 0);
  Bool SetString(GadgetPtr g, const BaseContainer* bc, int32 bcid, int32 flags = 0);
  Bool SetFilename(GadgetPtr g, const Filename& fn, int32 tristate = 0);
  Bool SetFilename(GadgetPtr g, const BaseContainer* bc, int32 bcid);
  Bool SetMultiLinePos(GadgetPtr g, int32 line, int32 pos);
  Bool SetColorField(GadgetPtr g, const LVector& color, double brightness, double maxbrightness,
                     int32 flags);
  Bool SetColorField(GadgetPtr g, const TriState<LVector>& v, double brightness,
                     double maxbrightness, int32 flags);
  Bool SetColorField(GadgetPtr g, const BaseContainer* bc, int32 colorid, int32 brightnessid,
                     double maxbrightness, int32 flags);

  // Getters answer whether the host read the gadget; the container forms write a default
  // value also when it did not.
  Bool GetLong(GadgetPtr g, int32& v);
  Bool GetLong(GadgetPtr g, BaseContainer* bc, int32 bcid);
  Bool GetBool(GadgetPtr g, Bool& v);
  Bool GetBool(GadgetPtr g, BaseContainer* bc, int32 bcid);
  Bool GetReal(GadgetPtr g, double& v);
  Bool GetReal(GadgetPtr g, BaseContainer* bc, int32 bcid);
  Bool GetString(GadgetPtr g, String& s);
  Bool GetString(GadgetPtr g, BaseContainer* bc, int32 bcid);
  Bool GetFilename(GadgetPtr g, Filename& fn);
  Bool GetFilename(GadgetPtr g, BaseContainer* bc, int32 bcid);
  Bool GetTime(GadgetPtr g, const BaseDocument* doc, BaseTime& t);
  Bool GetTime(GadgetPtr g, const BaseDocument* doc, BaseContainer* bc, int32 bcid);
  Bool GetColorField(GadgetPtr g, LVector& color, double& brightness);
  Bool GetColorField(GadgetPtr g, BaseContainer* bc, int32 colorid, int32 brightnessid);
  Bool GetVector(GadgetPtr gx, GadgetPtr gy, GadgetPtr gz, LVector& v);
  Bool GetVector(GadgetPtr gx, GadgetPtr gy, GadgetPtr gz, BaseContainer* bc, int32 bcid);

  // Drag and drop; positions of a drag message come in screen coordinates.
  Bool GetDragPosition(const BaseContainer& msg, int32* x, int32* y);
  Bool GetDragObject(const BaseContainer& msg, int32* type, void** object);
  Bool CheckDropArea(GadgetPtr g, const BaseContainer& msg, Bool horiz, Bool vert);
  Bool SetDragDestination(int32 cursor, int32 gadgetid = 0);

  GeDialog(const GeDialog&) = delete;
  GeDialog& operator=(const GeDialog&) = delete;

 protected:
  friend class GeUserArea;

  CDialog* cd;
  int32 lastcoreid;
  int32 createlayout;

 private:
  // The dialog command with everything the host needs; zero for what a command leaves out.
  Bool Send(int32 code, int32 id, const String* name, int32 a, int32 b, int32 c, int32 d,
            void* data, void* last);
  // A creating command: the host fills the new-gadget slot.
  HxfGadget* Create(int32 code, int32 id, const String* name, int32 a, int32 b, int32 c, int32 d,
                    const BaseContainer* data = nullptr);
  Bool OnGadget(int32 code, GadgetPtr g, int32 a = 0, int32 b = 0, void* data = nullptr);
  Bool SendLayoutIdentity(int32 pluginid, int32 subid);
  // The document a time value is measured in: `doc`, else the active one.
  static const BaseDocument* TimeDocument(const BaseDocument* doc);
  Bool SetRealScaled(GadgetPtr g, double value, double min, double max, double step, int32 format,
                     double factor, int32 tristate);
};

// The host's way into every dialog: routes a message to the object registered for `dialog`
// (or for `userarea`) and hands a changed result back to the host.
int32 CDialogCallBack(CDialog* dialog, CUserArea* userarea, HxfContainerStore* msg);

// Interface functions without a dialog.
int32 ShowPopupMenu(CDialog* parent, int32 screenx, int32 screeny, const BaseContainer& items,
                    int32 flags, int32* res);
String Shortcut2String(int32 qualifier, int32 key);
// Every combination of the container (qualifier under 10n, key under 10n + 1), joined by "~".
String Shortcut2String(const BaseContainer& shortcut);
Bool RemoveLastCursorInfo(void (*fn)());

#endif
