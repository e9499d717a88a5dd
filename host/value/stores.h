// The host's side of the value storage that plug-ins hold: each store keeps a pointer to the
// host value it stands for. File names are the files' (files/file_names.h).
#pragma once

#include "container.h"
#include "hxf_boundary.h"
#include "text.h"
#include "variant.h"

namespace hexaform {

Text& textOf(HxfStringStore* s);
const Text& textOf(const HxfStringStore* s);
// The host's one constant empty text.
const HxfStringStore* emptyText();
void initText(HxfStringStore* s, Text text = {});
void destroyText(HxfStringStore* s);

Container& containerOf(HxfContainerStore* c);
const Container& containerOf(const HxfContainerStore* c);
void initContainer(HxfContainerStore* c, Container content);
void destroyContainer(HxfContainerStore* c);

// A variant store as the host value it holds (a zeroed store is the empty value).
inline Variant& variantOf(HxfVariantStore* v) { return Variant::in(v); }
inline const Variant& variantOf(const HxfVariantStore* v) { return Variant::in(v); }

inline Time timeOf(const HxfTime& t) { return {t.numerator, t.denominator}; }
inline HxfTime timeStore(const Time& t) { return {t.numerator, t.denominator}; }
inline Vector3 vectorOf(const HxfVector& v) { return {v.x, v.y, v.z}; }
inline HxfVector vectorStore(const Vector3& v) { return {v.x, v.y, v.z}; }

}  // namespace hexaform
