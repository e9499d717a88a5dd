/*
 * Passes interface requests to the general group of the host's table and hands its answers back.
 * No state is kept here, so t_HXFOS must be set before a call. Colours are copied field by field
 * between LVector and HxfVector, except in the colour picker, while strings, names and containers
 * cross through their Store().
 */
#include "hxf_interface.h"

#include "hxf_os.h"

namespace {
HxfVector VectorStore(const LVector& v) { return {v.x, v.y, v.z}; }
LVector VectorOf(const HxfVector& v) { return {v.x, v.y, v.z}; }
}  // namespace

void GeShowMouse(int32 mode) { t_HXFOS->general->ShowMouse(mode); }
void SetMousePointer(int32 pointer) { t_HXFOS->general->SetMousePointer(pointer); }

// The host works on the caller's colour itself, reading the start value and writing the pick in
// one place. This relies on LVector and HxfVector having the same layout.
Bool GeChooseColor(LVector* color, int32 flags) {
  return t_HXFOS->general->ChooseColor(reinterpret_cast<HxfVector*>(color), flags);
}

// A null font is passed on as null, since Store() can only be called on a real container.
Bool GeChooseFont(BaseContainer* font) {
  return t_HXFOS->general->ChooseFont(font ? font->Store() : nullptr);
}

void GeOpenHTML(const String& address) { t_HXFOS->general->OpenHTML(address.Store()); }
Bool ShowBitmap(const Filename& name) { return t_HXFOS->general->ShowBitmap(name.Store()); }

void ErrorStringDialog(int32 range, double low, double high, int32 format) {
  t_HXFOS->general->ErrorStringDialog(range, low, high, format);
}

Bool RenameDialog(String* name) {
  return t_HXFOS->general->RenameDialog(name ? name->Store() : nullptr);
}

Bool PopupEditText(int32 x, int32 y, int32 w, int32 h, String* text) {
  return t_HXFOS->general->PopupEditText(x, y, w, h, text ? text->Store() : nullptr);
}

Bool BrowserLibraryPopup(int32 x, int32 y, int32 type, Filename* chosen) {
  return t_HXFOS->general->BrowserLibraryPopup(x, y, type, chosen ? chosen->Store() : nullptr);
}

void GeUpdateUI() { t_HXFOS->general->UpdateUI(); }
Bool DrawViews(int32 flags) { return t_HXFOS->general->DrawViews(flags); }

void GeSyncMessage(int32 id, int32 destination, uint64 p1, uint64 p2) {
  t_HXFOS->general->SyncMessage(id, destination, p1, p2);
}

GeData SendCoreMessage(int32 core, const BaseContainer& message, int32 sub) {
  // The host writes into this object's store; if it writes nothing, the caller gets a default
  // GeData.
  GeData answer;
  t_HXFOS->general->SendCoreMessage(core, message.Store(), sub, answer.Store());
  return answer;
}

Bool GePluginMessage(int32 id, void* data) { return t_HXFOS->general->PluginMessage(id, data); }

LVector GeGetGray() { return VectorOf(t_HXFOS->general->GetGray()); }
LVector GetViewColor(int32 id) { return VectorOf(t_HXFOS->general->GetViewColor(id)); }
void SetViewColor(int32 id, const LVector& color) {
  t_HXFOS->general->SetViewColor(id, VectorStore(color));
}
