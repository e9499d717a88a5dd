// The value storage that plug-ins hold, as the table's adapters reach it: each store keeps a
// pointer to the host value it stands for, except the variant's, which the host works on in
// place. This is the one place that sees a plug-in's store as a host value.
#pragma once

#include <cstddef>
#include <string>

#include "../files/memory_files.h"
#include "../value/container.h"
#include "../value/text.h"
#include "../value/variant.h"
#include "hxf_boundary.h"

namespace hexaform {

Text& textOf(HxfStringStore* s);
const Text& textOf(const HxfStringStore* s);
// The host's one constant empty text.
const HxfStringStore* emptyText();
void initText(HxfStringStore* s, Text text = {});
void destroyText(HxfStringStore* s);

// A file name's path text, as UTF-8, and what it leads to besides (memory or a connection).
std::string pathOf(const HxfFilenameStore* f);
void setPath(HxfFilenameStore* f, const std::string& path);
void initFilename(HxfFilenameStore* f, const std::string& path = {});
void destroyFilename(HxfFilenameStore* f);
const NameTarget* nameTargetOf(const HxfFilenameStore* name);
void setNameTarget(HxfFilenameStore* name, NameTarget target);
void copyNameTarget(const HxfFilenameStore* src, HxfFilenameStore* dst);
void releaseNameTarget(HxfFilenameStore* name);
// The file name as the host's files open it; none (an empty path, which opens nothing) for null.
FileName fileNameIn(const HxfFilenameStore* name);

Container& containerOf(HxfContainerStore* c);
const Container& containerOf(const HxfContainerStore* c);
void initContainer(HxfContainerStore* c, Container content);
void destroyContainer(HxfContainerStore* c);

// A Variant is the plug-in's variant store, worked on in place (a zeroed store is the empty
// value), and a date's fields are handed out as the plug-in's record of them.
static_assert(sizeof(Variant) == sizeof(HxfVariantStore) &&
              alignof(Variant) == alignof(HxfVariantStore));
static_assert(offsetof(Variant::Storage, type) == offsetof(HxfVariantStore, type) &&
              offsetof(Variant::Storage, value) == offsetof(HxfVariantStore, value) &&
              sizeof(Variant::Storage) == sizeof(HxfVariantStore));
static_assert(sizeof(FileTime) == sizeof(HxfFileTime) &&
              offsetof(FileTime, second) == offsetof(HxfFileTime, second));
inline Variant& variantOf(HxfVariantStore* v) { return *reinterpret_cast<Variant*>(v); }
inline const Variant& variantOf(const HxfVariantStore* v) {
  return *reinterpret_cast<const Variant*>(v);
}
inline HxfVariantStore* storeOf(Variant& v) { return reinterpret_cast<HxfVariantStore*>(&v); }

inline Time timeOf(const HxfTime& t) { return {t.numerator, t.denominator}; }
inline HxfTime timeStore(const Time& t) { return {t.numerator, t.denominator}; }
inline Vector3 vectorOf(const HxfVector& v) { return {v.x, v.y, v.z}; }
inline HxfVector vectorStore(const Vector3& v) { return {v.x, v.y, v.z}; }
inline FileTime fileTimeOf(const HxfFileTime& t) {
  return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}
inline HxfFileTime fileTimeStore(const FileTime& t) {
  return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

}  // namespace hexaform
