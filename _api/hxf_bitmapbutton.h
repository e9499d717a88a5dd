// The host's bitmap button, a gadget that shows an image, driven through the host's
// bitmap-button library. A dialog finds one with FindCustomGui.
#ifndef HXF_BITMAPBUTTON_H
#define HXF_BITMAPBUTTON_H

#include "hxf_filename.h"
#include "hxf_node.h"

class BaseBitmap;
class AtomArray;
struct BitmapButtonCallback;

// Every operation answers false and does nothing when the host's library is missing or too
// short to hold it.
class BitmapButtonCustomGui {
 public:
  Bool SetImage(BaseBitmap* bmp, Bool copybmp = false, Bool secondstate = false);
  Bool SetImage(const Filename& fn, Bool secondstate = false);
  Bool SetToggleState(Bool set);
  Bool SetDragArray(const AtomArray* array);
  Bool SetCallback(const BitmapButtonCallback& cb);
  Bool SetImage(IconData* icon, Bool secondstate = false);
  Bool SetCommandDragId(int32 id);
  // The icon the host registered under iconid.
  Bool SetImage(int32 iconid, Bool secondstate = false);

  BitmapButtonCustomGui() = delete;
  BitmapButtonCustomGui(const BitmapButtonCustomGui&) = delete;
};

#endif
