/*
 * Calls image loaders and savers through the function table that each plug-in registered with the
 * host. Methods fetch that table afresh through Entries, fall back to a fixed answer when the
 * table or the entry is missing, and otherwise pass the plug-in itself as first argument. Streamed
 * saving runs BmOpen, BmWrite, BmClose with one shared data pointer; BmSave does it in one call
 * after a size check.
 */
#include "hxf_bitmapplugin.h"

#include "hxf_bitmaphandle.h"
#include "hxf_os.h"

using namespace hxf_bitmap;

namespace {
HxfPlugin* H(BasePlugin* p) { return reinterpret_cast<HxfPlugin*>(p); }
}  // namespace

// The type asked for must match the class the result is cast to, because Entries reads the
// structure as that class's table without a check.
BasePlugin* BasePlugin::FindPlugin(int32 id, int32 type) {
  return reinterpret_cast<BasePlugin*>(t_HXFOS->general->FindPlugin(id, type));
}
const void* BasePlugin::GetPluginStructure() { return t_HXFOS->general->PluginStructure(H(this)); }
int32 BasePlugin::GetInfo() { return t_HXFOS->general->PluginInfo(H(this)); }
String BasePlugin::GetName() {
  String result;
  t_HXFOS->general->PluginName(H(this), result.Store());
  return result;
}
// Both pointers are written unconditionally, so neither may be null.
void BasePlugin::BmGetDetails(int32* flags, String* name) {
  *flags = GetInfo();
  *name = GetName();
}

const HxfBitmapLoaderEntries* BitmapLoaderPlugin::Entries() {
  return static_cast<const HxfBitmapLoaderEntries*>(GetPluginStructure());
}
Bool BitmapLoaderPlugin::BmIdentify(const Filename& name, const UChar* probe, int32 size) {
  const HxfBitmapLoaderEntries* e = Entries();
  if (!e || !e->Identify) return false;
  return e->Identify(H(this), name.Store(), probe, size);
}
IMAGERESULT BitmapLoaderPlugin::BmLoad(const Filename& name, BaseBitmap* bmp, int32 frame) {
  const HxfBitmapLoaderEntries* e = Entries();
  if (!e || !e->Load) return IMAGERESULT_NOTEXISTING;
  return e->Load(H(this), name.Store(), H(bmp), frame);
}
int32 BitmapLoaderPlugin::BmGetSaver() {
  const HxfBitmapLoaderEntries* e = Entries();
  if (!e || !e->GetSaver) return 0;
  return e->GetSaver(H(this));
}
IMAGERESULT BitmapLoaderPlugin::BmLoadAnimated(BitmapLoaderAnimatedData* bd, int32 action,
                                               BaseBitmap* bmp, int32 frame) {
  // The record is cast in place, not converted. Only the size is compared here, so the order and
  // types of the fields must be kept in step by hand.
  static_assert(sizeof(BitmapLoaderAnimatedData) == sizeof(HxfAnimatedLoad),
                "the host reads the animated data as its own record");
  const HxfBitmapLoaderEntries* e = Entries();
  if (!e || !e->LoadAnimated) return IMAGERESULT_NOTEXISTING;
  return e->LoadAnimated(H(this), reinterpret_cast<HxfAnimatedLoad*>(bd), action, H(bmp), frame);
}

const HxfBitmapSaverEntries* BitmapSaverPlugin::Entries() {
  return static_cast<const HxfBitmapSaverEntries*>(GetPluginStructure());
}
// The saver receives the address of data and can leave its own state there; hand the same value to
// BmWrite and BmClose.
IMAGERESULT BitmapSaverPlugin::BmOpen(void*& data, const Filename& name, BaseBitmap* bmp,
                                      BaseContainer* settings, SAVEBIT flags, int32 fps) {
  const HxfBitmapSaverEntries* e = Entries();
  if (!e || !e->Open) return IMAGERESULT_NOTSUPPORTED;
  return e->Open(H(this), &data, name.Store(), H(bmp), S(settings), flags, fps);
}
IMAGERESULT BitmapSaverPlugin::BmWrite(void* data, BaseBitmap* bmp) {
  const HxfBitmapSaverEntries* e = Entries();
  if (!e || !e->Write) return IMAGERESULT_NOTSUPPORTED;
  return e->Write(H(this), data, H(bmp));
}
void BitmapSaverPlugin::BmClose(void* data) {
  const HxfBitmapSaverEntries* e = Entries();
  if (e && e->Close) e->Close(H(this), data);
}
int32 BitmapSaverPlugin::MaxResolution(SAVEBIT flags) {
  const HxfBitmapSaverEntries* e = Entries();
  // A saver that states no limit is held to the default of 32000 pixels a side.
  if (!e || !e->GetMaxResolution) return BITMAPSAVER_MAX_RESOLUTION;
  return e->GetMaxResolution(H(this), (flags & SAVEBIT_MULTILAYER) != 0);
}
IMAGERESULT BitmapSaverPlugin::BmSave(const Filename& name, BaseBitmap* bmp,
                                      BaseContainer* settings, SAVEBIT flags) {
  const int32 max = MaxResolution(flags);
  // A side equal to the limit passes: with 32000, a width of 32000 is accepted and 32001 is
  // refused. This runs before the entry check, so bmp must not be null even for a saver that
  // cannot save.
  if (bmp->GetBw() > max || bmp->GetBh() > max) return IMAGERESULT_PARAMERROR;
  const HxfBitmapSaverEntries* e = Entries();
  // A saver without a save entry cannot save; it is not called through null.
  if (!e || !e->Save) return IMAGERESULT_NOTSUPPORTED;
  return e->Save(H(this), name.Store(), H(bmp), S(settings), flags);
}

Bool GeGetMovieInfo(const Filename& name, int32* frames, double* fps) {
  return t_HXFOS->general->GetMovieInfo(name.Store(), frames, fps);
}
