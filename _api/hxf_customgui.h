// Custom GUIs: sub-dialogs that implement a gadget type registered with the host, which sizes
// them, redraws them and hands them their value; and the host's interface icons.
#ifndef HXF_CUSTOMGUI_H
#define HXF_CUSTOMGUI_H

#include "hxf_gedata.h"
#include "hxf_modaldialog.h"
#include "hxf_node.h"
#include "hxf_tristate.h"

typedef HxfCustomGuiPlugin CUSTOMGUIPLUGIN;

// Settings of a custom GUI: its layout mode (1 or 2; anything else is 0) and default height.
enum : int32 { CUSTOMGUI_LAYOUTMODE = 0x6C61796D, CUSTOMGUI_DEFAULTHEIGHT = 0x64656668 };

class iCustomGui : public SubDialog {
 public:
  iCustomGui(const BaseContainer& settings, CUSTOMGUIPLUGIN* plugin);
  int32 Message(const BaseContainer& msg, BaseContainer& result) override;

  virtual int32 CustomGuiWidth() { return 0; }
  virtual int32 CustomGuiHeight() { return 0; }
  virtual void CustomGuiRedraw() {}
  virtual Bool CustomGuiLayoutChanged() { return false; }
  virtual Bool CustomGuiActivate() { return false; }
  virtual Bool SetDefaultForResEdit() { return false; }
  virtual Bool SetData(const TriState<GeData>& data);
  virtual TriState<GeData> GetData();
  // Whether the registered type lets its layout mode be switched.
  virtual Bool SupportLayoutSwitch();
  virtual void LayoutModeChanged() {}
  virtual Bool SetLayoutMode(int32 mode);
  virtual int32 GetLayoutMode() { return layoutmode; }

 protected:
  int32 layoutmode;
  int32 defaultheight;
  CUSTOMGUIPLUGIN* plugin;
};

// The icon registered under the identifier text; false when there is none.
Bool GetIconCoordInfo(int32& id, const char* ident);
// A part (x, y, w, h; w or h 0: all of it) of the interface icon `type`.
Bool GetInterfaceIcon(int32 type, int32 id_x, int32 id_y, int32 id_w, int32 id_h, IconData& d);

#endif
