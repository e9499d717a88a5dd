/*
 * Drives the host's bitmap button through a separately published library that may be absent or
 * shorter than the table declared here. Each method first asks Reaching for a library long enough
 * to hold its entry, then checks the entry itself, and answers false if either is missing.
 */
#include "hxf_bitmapbutton.h"

#include "hxf_library.h"
#include "hxf_os.h"

namespace {

// Shared by all buttons: CheckLib receives its address with every lookup.
HXFLibrary* bitmapButtonCache = nullptr;

// The library when it reaches `entry`, else null.
template <class Entry>
const HxfBitmapButtonLibrary* Reaching(Entry HxfBitmapButtonLibrary::*entry) {
  // The probe only serves to measure where the entry ends. An entry at offset 24 with an 8 byte
  // pointer needs a table of 32 bytes.
  const HxfBitmapButtonLibrary probe{};
  const int64 end = reinterpret_cast<const char*>(&(probe.*entry)) -
                    reinterpret_cast<const char*>(&probe) + int64(sizeof(Entry));
  return reinterpret_cast<const HxfBitmapButtonLibrary*>(
      CheckLib(CUSTOMGUI_BITMAPBUTTON, end, &bitmapButtonCache));
}

HxfGadget* G(BitmapButtonCustomGui* button) { return reinterpret_cast<HxfGadget*>(button); }

}  // namespace

// Expands to a whole method body that returns on every path, so nothing placed after it would run.
#define HXF_BITMAPBUTTON_CALL(entry, ...)                                       \
  const HxfBitmapButtonLibrary* lib = Reaching(&HxfBitmapButtonLibrary::entry); \
  if (!lib || !lib->entry) return false;                                        \
  return lib->entry(G(this), __VA_ARGS__)

Bool BitmapButtonCustomGui::SetImage(BaseBitmap* bmp, Bool copybmp, Bool secondstate) {
  HXF_BITMAPBUTTON_CALL(SetImageBitmap, reinterpret_cast<HxfBitmap*>(bmp), copybmp, secondstate);
}
Bool BitmapButtonCustomGui::SetImage(const Filename& fn, Bool secondstate) {
  HXF_BITMAPBUTTON_CALL(SetImageFile, fn.Store(), secondstate);
}
Bool BitmapButtonCustomGui::SetToggleState(Bool set) { HXF_BITMAPBUTTON_CALL(SetToggleState, set); }
Bool BitmapButtonCustomGui::SetDragArray(const AtomArray* array) {
  HXF_BITMAPBUTTON_CALL(SetDragArray, array);
}
Bool BitmapButtonCustomGui::SetCallback(const BitmapButtonCallback& cb) {
  HXF_BITMAPBUTTON_CALL(SetCallback, &cb);
}
Bool BitmapButtonCustomGui::SetImage(IconData* icon, Bool secondstate) {
  HXF_BITMAPBUTTON_CALL(SetImageIcon, icon, secondstate);
}
Bool BitmapButtonCustomGui::SetCommandDragId(int32 id) {
  HXF_BITMAPBUTTON_CALL(SetCommandDragId, id);
}

#undef HXF_BITMAPBUTTON_CALL

Bool BitmapButtonCustomGui::SetImage(int32 iconid, Bool secondstate) {
  // The entry is tested before the icon is fetched, so no lookup is made for a button that cannot
  // show it. The overload called at the end tests it again.
  const HxfBitmapButtonLibrary* lib = Reaching(&HxfBitmapButtonLibrary::SetImageIcon);
  if (!lib || !lib->SetImageIcon) return false;
  IconData icon = {nullptr, 0, 0, 0, 0};
  if (!t_HXFOS->general->GetIcon(iconid, &icon)) return false;
  return SetImage(&icon, secondstate);
}
