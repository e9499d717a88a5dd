/*
 * Wraps the host's bitmap functions in classes. A BaseBitmap pointer is the host's handle under
 * another type, so methods cast with H, make a table call and cast a returned handle back with B.
 * Sizes, pixels and channels stay with the host; nothing is cached here, and t_HXFOS must be set
 * before any call. Objects start in Alloc or the static Init and end in the matching Free, while
 * result codes come back unchanged.
 */
#include "hxf_basebitmap.h"

#include "hxf_bitmaphandle.h"
#include "hxf_colorprofile.h"
#include "hxf_gedata.h"
#include "hxf_os.h"

using namespace hxf_bitmap;

namespace {
// These overloads for links stand beside the bitmap ones from hxf_bitmap, so H picks the right
// handle type from its argument.
HxfBitmapLink* H(BaseBitmapLink* l) { return reinterpret_cast<HxfBitmapLink*>(l); }
const HxfBitmapLink* H(const BaseBitmapLink* l) {
  return reinterpret_cast<const HxfBitmapLink*>(l);
}
// A GeData is its variant storage.
}  // namespace

BaseBitmap* BaseBitmap::Alloc() { return B(t_HXFOS->bitmap->Alloc()); }
// Takes the pointer by reference so that the caller's variable is null afterwards; other copies of
// the pointer are left dangling.
void BaseBitmap::Free(BaseBitmap*& bmp) {
  t_HXFOS->bitmap->Free(H(bmp));
  bmp = nullptr;
}
// The address of the caller's pointer is handed over, so the host writes the new handle directly
// into bmp. Check the result before using it.
IMAGERESULT BaseBitmap::Init(BaseBitmap*& bmp, const Filename& name, int32 frame, int32* ismovie,
                             BitmapLoaderPlugin** loader) {
  return t_HXFOS->bitmap->AllocFromFile(reinterpret_cast<HxfBitmap**>(&bmp), name.Store(), frame,
                                        ismovie, reinterpret_cast<HxfPlugin**>(loader));
}

IMAGERESULT BaseBitmap::Init(int32 w, int32 h, int32 depth, INITBITMAPFLAGS flags) {
  return t_HXFOS->bitmap->Init(H(this), w, h, depth, flags);
}
IMAGERESULT BaseBitmap::Init(const Filename& name, int32 frame, int32* ismovie) {
  return t_HXFOS->bitmap->InitFromFile(H(this), name.Store(), frame, ismovie);
}
void BaseBitmap::FlushAll() { t_HXFOS->bitmap->FlushAll(H(this)); }
IMAGERESULT BaseBitmap::Save(const Filename& name, int32 format, BaseContainer* data,
                             SAVEBIT flags) const {
  // S lets data be null, which reaches the host as a null container instead of being dereferenced.
  return t_HXFOS->bitmap->Save(H(this), name.Store(), format, S(data), flags);
}

int32 BaseBitmap::GetBw() const { return t_HXFOS->bitmap->GetBw(H(this)); }
int32 BaseBitmap::GetBh() const { return t_HXFOS->bitmap->GetBh(H(this)); }

int32 BaseBitmap::GetColorMode() const {
  GeData mode;
  GetData(BASEBITMAP_DATA_COLORMODE, mode);
  // The variant may hold another kind than a whole number; reading it as one would be meaningless,
  // so such a mode counts as 0.
  int32 value = mode.GetType() == GEDATA_LONG ? mode.GetLong() : 0;
  // The value is copied out first because Free ends the variant's content.
  mode.Free();
  return value;
}
Bool BaseBitmap::IsMultipassBitmap() const { return t_HXFOS->bitmap->IsMultipassBitmap(H(this)); }

BaseBitmap* BaseBitmap::GetClone() const { return B(t_HXFOS->bitmap->GetClone(H(this))); }
BaseBitmap* BaseBitmap::GetClonePart(int32 x, int32 y, int32 w, int32 h) const {
  return B(t_HXFOS->bitmap->GetClonePart(H(this), x, y, w, h));
}
Bool BaseBitmap::CopyTo(BaseBitmap* dst) const { return t_HXFOS->bitmap->CopyTo(H(this), H(dst)); }
Bool BaseBitmap::CopyPartTo(BaseBitmap* dst, int32 x, int32 y, int32 w, int32 h) const {
  return t_HXFOS->bitmap->CopyPartTo(H(this), H(dst), x, y, w, h);
}

void BaseBitmap::SetCMAP(int32 i, int32 r, int32 g, int32 b) {
  t_HXFOS->bitmap->SetCMAP(H(this), i, r, g, b);
}
void BaseBitmap::ScaleIt(BaseBitmap* dst, int32 intens, Bool sample, Bool nprop) const {
  t_HXFOS->bitmap->ScaleIt(H(this), H(dst), intens, sample, nprop);
}
void BaseBitmap::ScaleBicubic(BaseBitmap* dst, int32 srcX1, int32 srcY1, int32 srcX2, int32 srcY2,
                              int32 dstX1, int32 dstY1, int32 dstX2, int32 dstY2) const {
  t_HXFOS->bitmap->ScaleBicubic(H(this), H(dst), srcX1, srcY1, srcX2, srcY2, dstX1, dstY1, dstX2,
                                dstY2);
}
void BaseBitmap::Clear(int32 x1, int32 y1, int32 x2, int32 y2, int32 r, int32 g, int32 b) {
  t_HXFOS->bitmap->Clear(H(this), x1, y1, x2, y2, r, g, b);
}
void BaseBitmap::Clear(int32 r, int32 g, int32 b) {
  const int32 height = GetBh();
  const int32 width = GetBw();
  // The corners are inclusive, hence the minus one: a 640 by 480 bitmap is cleared from 0, 0 to
  // 639, 479.
  Clear(0, 0, width - 1, height - 1, r, g, b);
}

BaseBitmap* BaseBitmap::AddChannel(Bool internal, Bool straight) {
  return B(t_HXFOS->bitmap->AddChannel(H(this), internal, straight));
}
void BaseBitmap::RemoveChannel(BaseBitmap* channel) {
  t_HXFOS->bitmap->RemoveChannel(H(this), H(channel));
}
BaseBitmap* BaseBitmap::GetInternalChannel() {
  return B(t_HXFOS->bitmap->GetInternalChannel(H(this)));
}
int32 BaseBitmap::GetChannelCount() const { return t_HXFOS->bitmap->GetChannelCount(H(this)); }
BaseBitmap* BaseBitmap::GetChannelNum(int32 num) {
  return B(t_HXFOS->bitmap->GetChannelNum(H(this), num));
}

Bool BaseBitmap::SetData(int32 id, const GeData& data) {
  return t_HXFOS->bitmap->SetData(H(this), id, data.Store());
}
// The host writes into the storage of data, and the kind it leaves there depends on id, so check
// GetType before reading, as GetColorMode does.
Bool BaseBitmap::GetData(int32 id, GeData& data) const {
  return t_HXFOS->bitmap->GetData(H(this), id, data.Store());
}

MultipassBitmap* MultipassBitmap::Alloc(int32 w, int32 h, int32 depth) {
  return reinterpret_cast<MultipassBitmap*>(t_HXFOS->bitmap->AllocMultipass(w, h, depth));
}
// A separate overload is needed because a MultipassBitmap pointer cannot bind to the BaseBitmap
// reference of the base Free. Both end in the same host entry.
void MultipassBitmap::Free(MultipassBitmap*& bmp) {
  t_HXFOS->bitmap->Free(H(bmp));
  bmp = nullptr;
}
BaseBitmap* MultipassBitmap::AddLayer(int32 kind) {
  return B(t_HXFOS->bitmap->AddLayer(H(this), kind));
}
// The caller's array is filled in place, so list needs room for max pointers. The answer can
// exceed max; read no more than the smaller of the two.
int32 MultipassBitmap::GetLayers(int32 kind, BaseBitmap** list, int32 max) {
  return t_HXFOS->bitmap->GetLayers(H(this), kind, reinterpret_cast<HxfBitmap**>(list), max);
}
void MultipassBitmap::SetTempColorProfile(const ColorProfile* profile) {
  t_HXFOS->bitmap->SetTempColorProfile(H(this), reinterpret_cast<const HxfColorProfile*>(profile));
}

BaseBitmapLink* BaseBitmapLink::Alloc() {
  return reinterpret_cast<BaseBitmapLink*>(t_HXFOS->bitmap->LinkAlloc());
}
void BaseBitmapLink::Free(BaseBitmapLink*& link) {
  t_HXFOS->bitmap->LinkFree(H(link));
  link = nullptr;
}
BaseBitmap* BaseBitmapLink::Get() const { return B(t_HXFOS->bitmap->LinkGet(H(this))); }
void BaseBitmapLink::Set(BaseBitmap* bmp) { t_HXFOS->bitmap->LinkSet(H(this), H(bmp)); }

Bool InitResourceBitmap(int32 id) {
  HxfIconData icon = {nullptr, 0, 0, 0, 0};
  // Both checks matter: the host may not know the id, or the record may come back without a
  // bitmap, and the next call needs one.
  if (!t_HXFOS->general->GetIcon(id, &icon) || !icon.bmp) return false;
  // Only the icon's own rectangle is prepared, since its bitmap may be larger than the icon.
  return t_HXFOS->bitmap->PrepareArea(icon.bmp, icon.x, icon.y, icon.w, icon.h);
}
