// The custom-GUI base: its settings, its layout modes and its part in the sub-dialog routing;
// the interface-icon functions.
#include "hxf_customgui.h"

#include "hxf_os.h"

namespace {
enum { LAYOUT_SWITCH_BIT = 1, DEFAULT_HEIGHT = 10 };
}  // namespace

iCustomGui::iCustomGui(const BaseContainer& settings, CUSTOMGUIPLUGIN* plugin)
    : layoutmode(0), defaultheight(DEFAULT_HEIGHT), plugin(plugin) {
  closeok = 1;
  const int32 mode = settings.GetLong(CUSTOMGUI_LAYOUTMODE);
  // A setting of 1 or 2 is kept; 3, or a missing entry read as 0, gives mode 0.
  layoutmode = mode == 1 || mode == 2 ? mode : 0;
  defaultheight = settings.GetLong(CUSTOMGUI_DEFAULTHEIGHT, DEFAULT_HEIGHT);
}

// The window goes without the layout being built anew.
int32 iCustomGui::Message(const BaseContainer& msg, BaseContainer& result) {
  if (msg.GetId() == DLGMSG_DESTROY) {
    // The link is released before the window goes, and the return keeps this message from reaching
    // SubDialog.
    ReleaseLink();
    DestroyWindow();
    return 1;
  }
  return SubDialog::Message(msg, result);
}

// The base holds no value, so it refuses one here and GetData answers a default TriState; a GUI
// with a value overrides both.
Bool iCustomGui::SetData(const TriState<GeData>&) { return false; }
TriState<GeData> iCustomGui::GetData() { return TriState<GeData>(); }

Bool iCustomGui::SupportLayoutSwitch() { return plugin && (plugin->info & LAYOUT_SWITCH_BIT) != 0; }

Bool iCustomGui::SetLayoutMode(int32 mode) {
  if (!SupportLayoutSwitch()) return false;
  if (mode == layoutmode) return true;
  // Stored before the notification so that an override of LayoutModeChanged already sees the new
  // mode.
  layoutmode = mode;
  LayoutModeChanged();
  return true;
}

Bool GetIconCoordInfo(int32& id, const char* ident) {
  return t_HXFOS->dialog->GetIconCoordInfo(&id, ident);
}

Bool GetInterfaceIcon(int32 type, int32 id_x, int32 id_y, int32 id_w, int32 id_h, IconData& d) {
  return t_HXFOS->dialog->GetInterfaceIcon(type, id_x, id_y, id_w, id_h, &d);
}
