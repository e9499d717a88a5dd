// User areas and custom GUIs of the probe plug-in, built from the layer: a window with one
// self-drawn area that counts what reached it, and custom-GUI bases made from settings.
#include "area_probe.h"

#include "dialog_probe.h"
#include "hxf_customgui.h"
#include "hxf_memory.h"
#include "hxf_plugin.h"
#include "hxf_userarea.h"

// C linkage keeps the plain name, so a test can find the function with dlsym, and default
// visibility exports it even when the library hides its symbols.
#define PROBE extern "C" __attribute__((visibility("default")))

namespace {

// Notes each call from the host in seen, which the tests read through probe_area_seen().
class ProbeArea : public GeUserArea {
 public:
  Bool Init() override { return ++seen.inits, true; }
  Bool InitValues() override { return ++seen.initValues, true; }
  Bool GetMinSize(int32& w, int32& h) override {
    // With no width set, the size given to AddUserArea() stands, 240 by 60 in AreaDialog. A height
    // alone has no effect.
    if (!minW) return false;
    w = minW;
    h = minH;
    return true;
  }
  void Sized(int32 w, int32 h) override {
    seen.sizedW = w;
    seen.sizedH = h;
  }
  // The base fills the region; the decoration is a frame, a diagonal, a bar and a caption.
  void Draw(int32 x1, int32 y1, int32 x2, int32 y2) override {
    ++seen.draws;
    // Has to come first, since its fill would cover anything drawn before it.
    GeUserArea::Draw(x1, y1, x2, y2);
    if (!decorate) return;
    const int32 w = GetWidth(), h = GetHeight();
    DrawSetPen(LVector{0.9, 0.6, 0.1});
    // Each click adds a quarter of the width less the margins. At w = 300 one click ends the bar
    // at 10 + 280 / 4 = 80, and four bring it to 290.
    DrawRectangle(10, 10, 10 + (w - 20) * seen.clicks / 4, 20);
    DrawSetPen(LVector{0.2, 0.7, 1.0});
    DrawBorder(1, 0, 0, w - 1, h - 1);
    DrawLine(0, h - 1, w - 1, 0);
    DrawSetTextCol(LVector{1.0, 1.0, 1.0}, int32(COLOR_AREA_BACKGROUND));
    DrawText(String("Oculane"), 12, 28, 0);
  }
  Bool InputEvent(const BaseContainer& msg) override {
    ++seen.clicks;
    seen.clickX = msg.GetLong(BFM_INPUT_X);
    seen.clickY = msg.GetLong(BFM_INPUT_Y);
    if (seen.clicks == 1) SetTimer(30);
    // Asked for after the click is counted, so the new drawing already shows the longer bar. The
    // timer is started by the first click only.
    Redraw(false);
    return inputAnswer;
  }
  Bool CoreMessage(int32 id, const BaseContainer&) override { return seen.coreId = id, true; }
  void Timer(const BaseContainer&) override { ++seen.timers; }

  AreaSeen seen = {};
  int32 minW = 0, minH = 0;
  Bool decorate = true, inputAnswer = true;
};

class AreaDialog : public GeDialog {
 public:
  Bool CreateLayout() override {
    SetTitle(String("Area"));
    AddStaticText(0, 0, 0, 0, String("Drawn by the plug-in"), 0);
    AddUserArea(PROBE_AREA, 0, 240, 60);
    // The area is tied to the gadget by its id, so the gadget has to be added first.
    return AttachUserArea(area, PROBE_AREA);
  }
  ProbeArea area;
};

// The one dialog of this probe, made by whichever comes first, the command or probe_area_setup(),
// and kept until FreeAreaProbe(). Its counts therefore carry over from one opening to the next.
AreaDialog* dialog = nullptr;

class AreaCommand : public CommandData {
 public:
  Bool Execute(BaseDocument*) override {
    if (!dialog) dialog = NewObj<AreaDialog>();
    return dialog && dialog->Open(DLG_TYPE_NONMODAL, PROBE_AREA_COMMAND, 10, 20, 300, 120);
  }
};

// A custom GUI that counts its layout changes.
class ProbeGui : public iCustomGui {
 public:
  ProbeGui(const BaseContainer& settings, CUSTOMGUIPLUGIN* plugin) : iCustomGui(settings, plugin) {}
  void LayoutModeChanged() override { ++changes; }
  int32 DefaultHeight() const { return defaultheight; }
  int32 changes = 0;
};

// Null until the dialog has been made. The functions below that use the result unchecked need the
// command or probe_area_setup() to have run.
ProbeArea* Area() { return dialog ? &dialog->area : nullptr; }

}  // namespace

Bool RegisterAreaProbe() {
  CommandData* command = NewObj<AreaCommand>();
  return command && RegisterCommandPlugin(PROBE_AREA_COMMAND, String("Probe Area"), 0, nullptr,
                                          String("Probe Area"), command);
}

void FreeAreaProbe() { DeleteObj(dialog); }

// Gives a copy, all zeros while there is no dialog, so it can be called at any time.
PROBE AreaSeen probe_area_seen() { return Area() ? Area()->seen : AreaSeen{}; }
PROBE void probe_area_setup(int32 minW, int32 minH, Bool decorate, Bool inputAnswer) {
  // Makes the dialog without opening it, so the settings are in place when the host first asks for
  // the area's size.
  if (!dialog) dialog = NewObj<AreaDialog>();
  ProbeArea& a = dialog->area;
  a.minW = minW;
  a.minH = minH;
  a.decorate = decorate;
  a.inputAnswer = inputAnswer;
}
PROBE Bool probe_area_local2global(int32* x, int32* y) { return Area()->Local2Global(x, y); }
// Pens and text colours given as values: kinds 0 (none), 15 (integer), 23 (vector), 130 (text).
namespace {
GeData ValueOfKind(int32 kind) {
  switch (kind) {
    case GEDATA_LONG:
      return GeData(int32(COLOR_AREA_BACKGROUND));
    case GEDATA_VECTOR:
      return GeData(LVector{0.5, 0.25, 1.0});
    case GEDATA_STRING:
      return GeData(String("red"));
    default:
      // Kind 0 and any kind not listed give an empty value.
      return GeData();
  }
}
}  // namespace
PROBE void probe_area_pen_value(int32 kind) { Area()->DrawSetPen(ValueOfKind(kind)); }
PROBE void probe_area_textcol_values(int32 fg, int32 bg) {
  Area()->DrawSetTextCol(ValueOfKind(fg), ValueOfKind(bg));
}
PROBE void probe_area_redraw(Bool threaded) { Area()->Redraw(threaded); }

// Custom GUIs made from settings: 'laym' and 'defh' left out when negative.
PROBE void* probe_gui_new(int32 laym, int32 defh, int32 info, Bool withPlugin) {
  // Static, so the record outlives the call and the GUI can go on using it. The lowest bit of info
  // picks the slot: 2 takes the first and 3 the second, while two values of the same parity share
  // one.
  static CUSTOMGUIPLUGIN plugins[2];
  CUSTOMGUIPLUGIN* plugin = withPlugin ? &plugins[info & 1] : nullptr;
  if (plugin) plugin->info = info;
  BaseContainer settings;
  if (laym >= 0) settings.SetLong(CUSTOMGUI_LAYOUTMODE, laym);
  if (defh >= 0) settings.SetLong(CUSTOMGUI_DEFAULTHEIGHT, defh);
  return NewObj<ProbeGui>(settings, plugin);
}
PROBE void probe_gui_delete(void* gui) {
  ProbeGui* g = static_cast<ProbeGui*>(gui);
  // Deleted through its real type, which the untyped handle doesn't carry.
  DeleteObj(g);
}
PROBE int32 probe_gui_mode(void* gui) { return static_cast<ProbeGui*>(gui)->GetLayoutMode(); }
PROBE int32 probe_gui_height(void* gui) { return static_cast<ProbeGui*>(gui)->DefaultHeight(); }
PROBE int32 probe_gui_changes(void* gui) { return static_cast<ProbeGui*>(gui)->changes; }
PROBE Bool probe_gui_set_mode(void* gui, int32 mode) {
  return static_cast<ProbeGui*>(gui)->SetLayoutMode(mode);
}
PROBE int32 probe_gui_data_state(void* gui) { return static_cast<ProbeGui*>(gui)->GetData().state; }
PROBE Bool probe_icon_info(const char* ident, int32* id) { return GetIconCoordInfo(*id, ident); }
