// Variant group: the host-built kinds of a plug-in's GeData storage.
#include "groups.h"
#include "stores.h"

namespace hexaform {

namespace variant_group {

// Frees any host data behind the store and leaves the store zeroed, so a second release finds
// nothing to free.
void Release(HxfVariantStore* v) { variantOf(v).reset(); }
int32 GetType(const HxfVariantStore* v) { return variantOf(v).type(); }
// As in the other setters, assignment swaps the new value in and frees the old one with the
// temporary, so the store must be zeroed or hold a valid value beforehand.
void SetTime(HxfVariantStore* v, const HxfTime* time) { variantOf(v) = timeOf(*time); }
void SetFilename(HxfVariantStore* v, const HxfFilenameStore* file) {
  variantOf(v) = Path{textOf(&file->text)};
}
void SetString(HxfVariantStore* v, const HxfStringStore* text) { variantOf(v) = textOf(text); }
void Copy(const HxfVariantStore* src, HxfVariantStore* dst) {
  if (src != dst) variantOf(dst) = variantOf(src);
}
// Either number kind is accepted: a real 2.9 reads as 2, while a text or an empty store reads as
// 0.
int32 GetLong(const HxfVariantStore* v) { return variantOf(v).asInteger().value_or(0); }
double GetReal(const HxfVariantStore* v) { return variantOf(v).asNumber().value_or(0.0); }
void GetFilename(const HxfVariantStore* v, HxfFilenameStore* result) {
  const Path* path = variantOf(v).path();
  initFilename(result, path ? textToBytes(path->text) : std::string());
}
void GetTime(const HxfVariantStore* v, HxfTime* result) {
  const Time* time = variantOf(v).time();
  *result = timeStore(time ? *time : Time());
}
void GetString(const HxfVariantStore* v, HxfStringStore* result) {
  const Text* text = variantOf(v).text();
  initText(result, text ? *text : Text());
}
void SetVector(HxfVariantStore* v, const HxfVector* vector) { variantOf(v) = vectorOf(*vector); }
void GetVector(const HxfVariantStore* v, HxfVector* result) {
  const Vector3* vector = variantOf(v).vector();
  *result = vectorStore(vector ? *vector : Vector3());
}
void GetContainer(const HxfVariantStore* v, HxfContainerStore* result) {
  const Container* c = variantOf(v).container();
  initContainer(result, c ? *c : Container());
}
// Points into the store's own box rather than at a copy, so it is good only until the store is
// next set or released. The const_cast selects the overload that returns a mutable link.
HxfLink* GetLink(const HxfVariantStore* v) {
  return reinterpret_cast<HxfLink*>(variantOf(const_cast<HxfVariantStore*>(v)).link());
}

// A different type or null data returns before the assignment, so the old value stays in place.
Bool SetCustomDataType(HxfVariantStore* v, int32 type, const void* data) {
  if (type != CUSTOMDATATYPE_DATETIME || !data) return false;
  variantOf(v) = DateTime{fileTimeOf(*static_cast<const HxfFileTime*>(data))};
  return true;
}
void* GetCustomDataType(const HxfVariantStore* v, int32 type) {
  return variantOf(v).customData(type);
}

}  // namespace variant_group

template <>
const HxfVariantGroup* hostGroup<HxfVariantGroup>() {
  // Built once, on the first call; later calls return the same address.
  static const HxfVariantGroup filled = [] {
    HxfVariantGroup group{};
#define HXF_GROUP_NS variant_group
#define HXF_GROUP_LIST "hxf_table/variant.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
