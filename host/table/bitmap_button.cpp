// The bitmap-button library: image buttons of dialogs show a file loaded through the image
// library, a bitmap or an icon.
#include "bitmap_button.h"

#include "../gui/gadget_values.h"
#include "../hosting/host.h"
#include "../image/bitmap.h"
#include "../image/image_files.h"
#include "guarded_entry.h"
#include "stores.h"

namespace hexaform {

namespace bitmap_button_library {

namespace {

using gui::Gadget;

// The image button and its dialog, when the pointer names one of a live dialog.
struct Button {
  // Both pointers are set or both are null, as buttonOf fills them together; that is why testing
  // gadget alone is enough before dialog is used.
  gui::Dialog* dialog = nullptr;
  Gadget* gadget = nullptr;
  explicit operator bool() const { return gadget; }
};

// Gives an empty Button for a null handle, a call off the main thread, a gadget no dialog owns or
// one that is not an image. The entries below turn that into false.
Button buttonOf(HxfGadget* handle) {
  gui::Dialogs& dialogs = Host::current().dialogs();
  if (!handle || !dialogs.onMainThread("bitmap button")) return {};
  auto* g = reinterpret_cast<Gadget*>(handle);
  gui::Dialog* d = dialogs.owning(g);
  // The kind is read only after a dialog has claimed the pointer. The other way round, a handle
  // kept from a closed dialog would be read after its gadget is gone.
  if (!d || g->kind != gui::GadgetKind::Image) return {};
  return {d, g};
}

// Replaces the picture for one state, pressed or normal, and leaves the other alone. The change is
// announced after the assignment, so that the JSON describes the new picture. The button must not
// be empty.
Bool show(Button b, Gadget::Picture picture, Bool secondstate) {
  (secondstate ? b.gadget->pressedImage : b.gadget->image) = std::move(picture);
  Host::current().dialogs().changed(*b.dialog, {gui::DialogChange::What::Image, b.gadget->id},
                                    "dialog-value", gui::valueJson(*b.gadget));
  return true;
}

void recordUnavailable(const char* function) {
  Host::current().journal().record("unavailable", {{"function", function}});
}

}  // namespace

Bool SetImageBitmap(HxfGadget* button, HxfBitmap* bmp, Bool, Bool secondstate) {
  Button b = buttonOf(button);
  if (!b || !bmp) return false;
  // The button keeps a copy, so the plug-in may change or free its bitmap right after the call.
  std::shared_ptr<const Bitmap> copy = reinterpret_cast<const Bitmap*>(bmp)->clone();
  return copy && show(b, {{}, std::move(copy)}, secondstate);
}

Bool SetImageFile(HxfGadget* button, const HxfFilenameStore* fn, Bool secondstate) {
  Button b = buttonOf(button);
  if (!b || !fn) return false;
  const std::string path = pathOf(fn);
  // Read into fresh pixels first: when the file cannot be read, the button keeps the picture it
  // had and the journal names the file.
  auto pixels = std::make_shared<Bitmap>();
  if (readImage(path, 0, *pixels) != IMAGERESULT_OK) {
    Host::current().journal().record("dialog-image-failed", {{"file", path}});
    return false;
  }
  return show(b, {path, std::move(pixels)}, secondstate);
}

Bool SetToggleState(HxfGadget* button, Bool set) {
  Button b = buttonOf(button);
  if (!b) return false;
  b.gadget->value.type = gui::GadgetValue::Type::Integer;
  // Whatever nonzero number the plug-in passes is stored as 1. The type is set with it, so that
  // the value is read as an integer.
  b.gadget->value.integer = set != 0;
  return true;
}

Bool SetImageIcon(HxfGadget* button, HxfIconData* icon, Bool secondstate) {
  Button b = buttonOf(button);
  if (!b || !icon || !icon->bmp) return false;
  // An icon is a rectangle within a bitmap that may hold more. Only that rectangle is copied, so
  // the button does not depend on the icon's bitmap afterwards.
  std::shared_ptr<const Bitmap> part =
      reinterpret_cast<const Bitmap*>(icon->bmp)->clonePart(icon->x, icon->y, icon->w, icon->h);
  return part && show(b, {{}, std::move(part)}, secondstate);
}

// Dragging from a button and calling back on a press need a pointer this host does not have.
Bool SetDragArray(HxfGadget*, const void*) {
  recordUnavailable("BitmapButton SetDragArray");
  return false;
}
Bool SetCallback(HxfGadget*, const void*) {
  recordUnavailable("BitmapButton SetCallback");
  return false;
}
Bool SetCommandDragId(HxfGadget*, int32) {
  recordUnavailable("BitmapButton SetCommandDragId");
  return false;
}

}  // namespace bitmap_button_library

HxfBitmapButtonLibrary* bitmapButtonLibrary() {
  // One table shared by all callers and not const, so a write through the returned pointer is seen
  // by everyone.
  static HxfBitmapButtonLibrary library = [] {
    HxfBitmapButtonLibrary group{};
    group.header = {1, int32(sizeof(HxfBitmapButtonLibrary))};
#define HXF_GROUP_NS bitmap_button_library
#define HXF_GROUP_LIST "hxf_table/bitmap_button.inc"
#include "fill_group.inc"
    return group;
  }();
  return &library;
}

}  // namespace hexaform
