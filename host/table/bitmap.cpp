// Bitmap group: bitmaps, their channels and layers, links, colour profiles and conversions.
#include "../image/bitmap.h"

#include <cstring>
#include <new>

#include "../hosting/host.h"
#include "../image/color_profile.h"
#include "../image/image_files.h"
#include "../image/scale.h"
#include "groups.h"
#include "image_formats.h"
#include "stores.h"

namespace hexaform {

namespace bitmap_group {

namespace {
// A handle is the address of the host's own object under an opaque type, with no lookup or check
// in between, so it is good only as long as that object lives.
Bitmap* of(HxfBitmap* b) { return reinterpret_cast<Bitmap*>(b); }
const Bitmap* of(const HxfBitmap* b) { return reinterpret_cast<const Bitmap*>(b); }
HxfBitmap* handle(Bitmap* b) { return reinterpret_cast<HxfBitmap*>(b); }
// Releasing hands ownership to whoever receives the handle; from then on only Free deletes the
// bitmap. An empty pointer becomes a null handle.
HxfBitmap* handle(std::unique_ptr<Bitmap> b) { return handle(b.release()); }
BitmapLink* of(HxfBitmapLink* l) { return reinterpret_cast<BitmapLink*>(l); }
const BitmapLink* of(const HxfBitmapLink* l) { return reinterpret_cast<const BitmapLink*>(l); }
ColorProfile* of(HxfColorProfile* p) { return reinterpret_cast<ColorProfile*>(p); }
const ColorProfile* of(const HxfColorProfile* p) {
  return reinterpret_cast<const ColorProfile*>(p);
}
HxfColorProfile* handle(ColorProfile* p) { return reinterpret_cast<HxfColorProfile*>(p); }
ColorConvert* of(HxfColorConvert* c) { return reinterpret_cast<ColorConvert*>(c); }
const ColorConvert* of(const HxfColorConvert* c) {
  return reinterpret_cast<const ColorConvert*>(c);
}

// A null store reads as an empty Variant, so SetData without data still reaches setProperty, with
// an empty value.
Variant variantOrEmpty(const HxfVariantStore* v) { return v ? variantOf(v) : Variant{}; }
void storeVariant(const Variant& v, HxfVariantStore* out) { variantOf(out) = v; }

// Loads frame of a file into bmp through the loader that recognises it.
int32 loadInto(Bitmap& bmp, const std::string& path, int32 frame, int32* ismovie,
               const ImagePlugin** loader) {
  // Both answers are reset before the first return, so a missing or unrecognised file leaves 0 and
  // null instead of what the caller had there.
  if (ismovie) *ismovie = 0;
  if (loader) *loader = nullptr;
  // With an error_code the check does not throw: a path that cannot be examined, like a directory,
  // counts as not existing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return IMAGERESULT_NOTEXISTING;
  const ImagePlugin* found = loaderFor(path);
  if (!found) return IMAGERESULT_WRONGTYPE;
  // Set before Load runs, so the caller learns which plug-in took the file even when loading it
  // then fails.
  if (loader) *loader = found;
  auto* entries = static_cast<const HxfBitmapLoaderEntries*>(found->structure);
  // The plug-in's entry takes a filename store, not a string. The local one lives just for the
  // call and has to be destroyed on success and on failure alike, hence no return between the two.
  HxfFilenameStore name;
  initFilename(&name, path);
  int32 result = entries->Load(handleOf(found), &name, handle(&bmp), frame);
  destroyFilename(&name);
  // Frames are counted only after a successful load. A file with one frame answers 0, one with two
  // or more answers 1.
  if (result == IMAGERESULT_OK && ismovie) *ismovie = frameCount(path, nullptr) > 1;
  return result;
}
}  // namespace

// Null when memory runs out: nothrow keeps an exception from crossing into the plug-in. The bitmap
// has no size until Init or InitFromFile gives it one.
HxfBitmap* Alloc() { return handle(new (std::nothrow) Bitmap); }

// Channels and layers go with their bitmap; freeing one alone would free it twice.
void Free(HxfBitmap* bmp) {
  // The null test guards isPart alone; a null handle goes on to the delete, which does nothing.
  if (bmp && of(bmp)->isPart()) {
    Host::current().error("a plug-in freed a channel or layer of a bitmap");
    return;
  }
  delete of(bmp);
}

int32 Init(HxfBitmap* bmp, int32 w, int32 h, int32 depth, int32) {
  return of(bmp)->init(w, h, depth);
}

// Loads into a bitmap the caller already owns; unlike AllocFromFile it does not report which
// loader was used.
int32 InitFromFile(HxfBitmap* bmp, const HxfFilenameStore* name, int32 frame, int32* ismovie) {
  return loadInto(*of(bmp), pathOf(name), frame, ismovie, nullptr);
}

int32 AllocFromFile(HxfBitmap** bmp, const HxfFilenameStore* name, int32 frame, int32* ismovie,
                    HxfPlugin** loader) {
  *bmp = nullptr;
  // Held by the unique_ptr until loading has succeeded, so each failing return deletes it and
  // leaves *bmp null.
  auto fresh = std::unique_ptr<Bitmap>(new (std::nothrow) Bitmap);
  if (!fresh) return IMAGERESULT_OUTOFMEMORY;
  const ImagePlugin* used = nullptr;
  int32 result = loadInto(*fresh, pathOf(name), frame, ismovie, &used);
  if (loader) *loader = handleOf(used);
  if (result == IMAGERESULT_OK) *bmp = handle(std::move(fresh));
  return result;
}

int32 GetBw(const HxfBitmap* bmp) { return of(bmp)->width(); }
int32 GetBh(const HxfBitmap* bmp) { return of(bmp)->height(); }
void FlushAll(HxfBitmap* bmp) { of(bmp)->flush(); }

// The container of format settings is ignored; of the flags only SAVEBIT_ALPHA counts. An unknown
// format code returns before anything is written or recorded, while a write that fails is recorded
// with its result.
int32 Save(const HxfBitmap* bmp, const HxfFilenameStore* name, int32 format, HxfContainerStore*,
           int32 flags) {
  const codec::ImageFormat* f = codec::formatByCode(format);
  if (!f) return IMAGERESULT_WRONGTYPE;
  int32 result = writeImage(*of(bmp), pathOf(name), *f, (flags & SAVEBIT_ALPHA) != 0);
  Host::current().journal().record(
      "image-save", {{"file", pathOf(name)}, {"format", format}, {"result", result}});
  return result;
}

// The copy is a bitmap of its own: the caller owns it and passes it to Free, independently of the
// source.
HxfBitmap* GetClone(const HxfBitmap* bmp) { return handle(of(bmp)->clone()); }
HxfBitmap* GetClonePart(const HxfBitmap* bmp, int32 x, int32 y, int32 w, int32 h) {
  return handle(of(bmp)->clonePart(x, y, w, h));
}
// The whole bitmap copied as a part that starts at 0, 0 and has the source's size. A null
// destination answers false.
Bool CopyTo(const HxfBitmap* bmp, HxfBitmap* dst) {
  return dst && of(bmp)->copyPartTo(*of(dst), 0, 0, of(bmp)->width(), of(bmp)->height());
}
Bool CopyPartTo(const HxfBitmap* bmp, HxfBitmap* dst, int32 x, int32 y, int32 w, int32 h) {
  return dst && of(bmp)->copyPartTo(*of(dst), x, y, w, h);
}

void SetCMAP(HxfBitmap* bmp, int32 i, int32 r, int32 g, int32 b) {
  of(bmp)->setPaletteEntry(i, rgbOf(r, g, b));
}
void ScaleIt(const HxfBitmap* bmp, HxfBitmap* dst, int32 intens, Bool sample, Bool nprop) {
  if (dst) scaleInto(*of(bmp), *of(dst), intens, sample != 0, nprop != 0);
}
// The eight numbers are two rectangles, source then destination, each given by its corners x1, y1,
// x2, y2 rather than by width and height.
void ScaleBicubic(const HxfBitmap* bmp, HxfBitmap* dst, int32 srcX1, int32 srcY1, int32 srcX2,
                  int32 srcY2, int32 dstX1, int32 dstY1, int32 dstX2, int32 dstY2) {
  if (dst)
    scaleBicubic(*of(bmp), {srcX1, srcY1, srcX2, srcY2}, *of(dst), {dstX1, dstY1, dstX2, dstY2});
}
void Clear(HxfBitmap* bmp, int32 x1, int32 y1, int32 x2, int32 y2, int32 r, int32 g, int32 b) {
  of(bmp)->clear(x1, y1, x2, y2, rgbOf(r, g, b));
}
// Touches no pixels; it only tells whether the area lies within the bitmap. Testing two opposite
// corners is enough for a rectangle, and the far one is inclusive: x = 90 with w = 10 tests column
// 99, not 100. The size test comes first, since w = 0 would put the far corner before the near
// one.
Bool PrepareArea(HxfBitmap* bmp, int32 x, int32 y, int32 w, int32 h) {
  return bmp && w > 0 && h > 0 && of(bmp)->contains(x, y) &&
         of(bmp)->contains(x + w - 1, y + h - 1);
}

// The handle names a part that stays bmp's own, so the caller holds it without owning it.
HxfBitmap* AddChannel(HxfBitmap* bmp, Bool internal, Bool straight) {
  return handle(of(bmp)->addChannel(internal != 0, straight != 0));
}
void RemoveChannel(HxfBitmap* bmp, HxfBitmap* channel) { of(bmp)->removeChannel(of(channel)); }
HxfBitmap* GetInternalChannel(HxfBitmap* bmp) { return handle(of(bmp)->internalChannel()); }
int32 GetChannelCount(const HxfBitmap* bmp) { return of(bmp)->channelCount(); }
HxfBitmap* GetChannelNum(HxfBitmap* bmp, int32 num) { return handle(of(bmp)->channel(num)); }

Bool SetData(HxfBitmap* bmp, int32 id, const HxfVariantStore* data) {
  return of(bmp)->setProperty(id, variantOrEmpty(data));
}
Bool GetData(const HxfBitmap* bmp, int32 id, HxfVariantStore* data) {
  Variant v = of(bmp)->property(id);
  // A property of type GEDATA_NONE counts as absent. The store is then left as it was, so callers
  // must go by the answer and not by its content.
  if (v.type() == GEDATA_NONE || !data) return false;
  storeVariant(v, data);
  return true;
}

HxfBitmap* AllocMultipass(int32 w, int32 h, int32 depth) {
  auto bmp = std::unique_ptr<Bitmap>(new (std::nothrow) Bitmap);
  // Only a bitmap whose init succeeded is made multipass; otherwise the unique_ptr deletes it and
  // the caller gets null.
  if (!bmp || bmp->init(w, h, depth) != IMAGERESULT_OK) return nullptr;
  bmp->makeMultipass();
  return handle(std::move(bmp));
}
Bool IsMultipassBitmap(const HxfBitmap* bmp) { return of(bmp)->isMultipass(); }
HxfBitmap* AddLayer(HxfBitmap* bmp, int32 kind) { return handle(of(bmp)->addLayer(kind)); }
// Fills at most max entries but returns the full number of layers: with 5 layers and max 3, three
// are written and 5 is returned. A call with a null list therefore just counts, and a caller that
// sizes its list from it gets them all.
int32 GetLayers(HxfBitmap* bmp, int32 kind, HxfBitmap** list, int32 max) {
  std::vector<Bitmap*> layers = of(bmp)->layers(kind);
  for (int32 i = 0; list && i < max && i < int32(layers.size()); ++i) list[i] = handle(layers[i]);
  return int32(layers.size());
}
void SetTempColorProfile(HxfBitmap* bmp, const HxfColorProfile* profile) {
  of(bmp)->setTempProfile(of(profile));
}

HxfBitmapLink* LinkAlloc() {
  return reinterpret_cast<HxfBitmapLink*>(new (std::nothrow) BitmapLink);
}
void LinkFree(HxfBitmapLink* link) { delete of(link); }
HxfBitmap* LinkGet(const HxfBitmapLink* link) { return handle(of(link)->get()); }
void LinkSet(HxfBitmapLink* link, HxfBitmap* bmp) { of(link)->set(of(bmp)); }

HxfColorProfile* ProfileAlloc() { return handle(new (std::nothrow) ColorProfile); }
void ProfileFree(HxfColorProfile* profile) { delete of(profile); }
void ProfileCopy(HxfColorProfile* dst, const HxfColorProfile* src) {
  // Copying a profile onto itself is skipped, as there is nothing to change.
  if (dst != src) *of(dst) = *of(src);
}
Bool ProfileEqual(const HxfColorProfile* a, const HxfColorProfile* b) { return *of(a) == *of(b); }
const HxfColorProfile* ProfileDefault(int32 which) {
  return reinterpret_cast<const HxfColorProfile*>(ColorProfile::findBuiltIn(which));
}
// Windows are shown in sRGB here.
HxfColorProfile* ProfileCreateDefaultWindow(void*) {
  // Copies the built-in profile, so that the plug-in gets one of its own that ProfileFree can
  // delete. ProfileDefault instead hands out a const pointer without making a copy.
  return handle(new (std::nothrow) ColorProfile(ColorProfile::builtIn(COLORPROFILE_SRGB)));
}
Bool ProfileOpenFromFile(HxfColorProfile* profile, const HxfFilenameStore* name) {
  return of(profile)->openFromFile(pathOf(name));
}
Bool ProfileOpenFromMemory(HxfColorProfile* profile, const void* mem, int64 size) {
  // The sign is tested before the cast: -1 as a size_t would become the largest size there is.
  return size >= 0 && of(profile)->openFromMemory(static_cast<const uint8_t*>(mem), size_t(size));
}
// The block is the host allocator's, so the plug-in frees it like any of its blocks.
Bool ProfileWriteToMemory(const HxfColorProfile* profile, void** mem, int64* size) {
  *mem = nullptr;
  *size = 0;
  // The outputs already hold null and 0 and change only once the block is filled, so a profile
  // without bytes or a failed allocation leaves nothing to free.
  std::vector<uint8_t> bytes = of(profile)->bytes();
  if (bytes.empty()) return false;
  void* block = Host::current().memory().alloc(int64_t(bytes.size()), false, __LINE__, __FILE__);
  if (!block) return false;
  std::memcpy(block, bytes.data(), bytes.size());
  *mem = block;
  *size = int64(bytes.size());
  return true;
}
Bool ProfileWriteToFile(const HxfColorProfile* profile, const HxfFilenameStore* name) {
  return of(profile)->writeToFile(pathOf(name));
}
// The number that selects the kind of information is ignored: each request gets the profile's
// description, converted from bytes to the host's text.
void ProfileGetInfo(const HxfColorProfile* profile, int32, HxfStringStore* result) {
  textOf(result) = textFromBytes(of(profile)->description());
}
Bool ProfileHasProfile(const HxfColorProfile* profile) { return of(profile)->hasProfile(); }
Bool ProfileCheckColorMode(const HxfColorProfile* profile, int32 colormode) {
  return of(profile)->checkColorMode(colormode);
}
Bool ProfileIsMonitorMode(const HxfColorProfile* profile) { return of(profile)->monitorMode(); }
Bool ProfileSetMonitorMode(HxfColorProfile* profile, Bool on) {
  of(profile)->setMonitorMode(on != 0);
  return true;
}

HxfColorConvert* ConvertAlloc() {
  return reinterpret_cast<HxfColorConvert*>(new (std::nothrow) ColorConvert);
}
void ConvertFree(HxfColorConvert* convert) { delete of(convert); }
// Convert takes neither modes nor profiles, so they have to be given here first, on the same
// object. A false answer means the preparation failed.
Bool ConvertPrepare(HxfColorConvert* convert, int32 srcMode, const HxfColorProfile* srcProfile,
                    int32 dstMode, const HxfColorProfile* dstProfile, Bool bgr) {
  return of(convert)->prepare(srcMode, of(srcProfile), dstMode, of(dstProfile), bgr != 0);
}
void Convert(const HxfColorConvert* convert, const UChar* src, UChar* dst, int32 count,
             int32 skipIn, int32 skipOut) {
  of(convert)->convert(src, dst, count, skipIn, skipOut);
}

}  // namespace bitmap_group

template <>
const HxfBitmapGroup* hostGroup<HxfBitmapGroup>() {
  // Built on the first call and kept for the rest of the program; the language runs the
  // initialiser once even when threads meet here. Callers may keep the pointer, as each call
  // returns the same table.
  static const HxfBitmapGroup filled = [] {
    HxfBitmapGroup group{};
// The two macros are the input of fill_group.inc: the namespace the functions come from and the
// list of entries. A function renamed above has to be renamed in the list too.
#define HXF_GROUP_NS bitmap_group
#define HXF_GROUP_LIST "hxf_table/bitmap.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
