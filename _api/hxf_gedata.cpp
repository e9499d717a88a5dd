/*
 * Holds one typed value in a host variant record and converts between it and the layer's own
 * classes. Integers and reals are written into the record directly, while other kinds are set,
 * copied and read through the variant table of t_HXFOS. Whatever the kind, the destructor hands
 * the record to the host's Release. Link readers go through GetBaseLink and resolve the link
 * against a document.
 */
#include "hxf_gedata.h"

#include <string.h>

#include "hxf_baselink.h"
#include "hxf_container.h"
#include "hxf_os.h"

namespace {
const HxfTime* TimeStore(const BaseTime& t) { return reinterpret_cast<const HxfTime*>(&t); }
}  // namespace

GeData::GeData(int32 v) : store_() {
  store_.type = GEDATA_LONG;
  store_.value = v;
}
GeData::GeData(double v) : store_() {
  store_.type = GEDATA_REAL;
  // The bytes of the double are kept as they are, so 2.5 stays 2.5; an assignment would convert
  // the number to the type of value.
  memcpy(&store_.value, &v, sizeof v);
}
GeData::GeData(const BaseTime& t) : store_() { t_HXFOS->variant->SetTime(&store_, TimeStore(t)); }
GeData::GeData(const Filename& f) : store_() { t_HXFOS->variant->SetFilename(&store_, f.Store()); }
GeData::GeData(const String& s) : store_() { t_HXFOS->variant->SetString(&store_, s.Store()); }
GeData::GeData(const LVector& v) : store_() {
  // The components go by name into the host's own vector record, so LVector need not share its
  // layout.
  const HxfVector vector = {v.x, v.y, v.z};
  t_HXFOS->variant->SetVector(&store_, &vector);
}
GeData::GeData(int32 type, const CustomDataType& data) : store_() {
  t_HXFOS->variant->SetCustomDataType(&store_, type, &data);
}
GeData::GeData(const GeData& d) : store_() { t_HXFOS->variant->Copy(&d.store_, &store_); }
GeData::~GeData() { t_HXFOS->variant->Release(&store_); }
GeData& GeData::operator=(const GeData& d) {
  t_HXFOS->variant->Copy(&d.store_, &store_);
  return *this;
}

// The destructor calls Release again on the same record, after Free has emptied it.
void GeData::Free() { t_HXFOS->variant->Release(&store_); }
int32 GeData::GetType() const { return t_HXFOS->variant->GetType(&store_); }
int32 GeData::GetLong() const { return t_HXFOS->variant->GetLong(&store_); }
double GeData::GetReal() const { return t_HXFOS->variant->GetReal(&store_); }
Filename GeData::GetFilename() const {
  Filename result{HxfHostBuilt()};
  t_HXFOS->variant->GetFilename(&store_, result.Store());
  return result;
}
BaseTime GeData::GetTime() const {
  BaseTime result;
  t_HXFOS->variant->GetTime(&store_, reinterpret_cast<HxfTime*>(&result));
  return result;
}
LVector GeData::GetVector() const {
  // Starting from zeros makes the result the zero vector if the host writes nothing.
  HxfVector v = {0.0, 0.0, 0.0};
  t_HXFOS->variant->GetVector(&store_, &v);
  return LVector{v.x, v.y, v.z};
}
String GeData::GetString() const {
  String result{HxfHostBuilt()};
  t_HXFOS->variant->GetString(&store_, result.Store());
  return result;
}
BaseContainer GeData::GetContainer() const {
  BaseContainer result{HxfHostBuilt()};
  t_HXFOS->variant->GetContainer(&store_, result.Store());
  return result;
}
CustomDataType* GeData::GetCustomDataType(int32 type) const {
  return static_cast<CustomDataType*>(t_HXFOS->variant->GetCustomDataType(&store_, type));
}
const BaseLink* GeData::GetBaseLink() const {
  // The link is only viewed through another type and not copied, so the caller does not own it.
  return reinterpret_cast<const BaseLink*>(t_HXFOS->variant->GetLink(&store_));
}
BaseList2D* GeData::GetLink(BaseDocument* doc, int32 instanceof) const {
  // The pointer must be tested before use, since a value that holds no link gives null here.
  const BaseLink* link = GetBaseLink();
  return link ? link->GetLink(doc, instanceof) : nullptr;
}
HXFAtom* GeData::GetLinkAtom(BaseDocument* doc, int32 instanceof) const {
  const BaseLink* link = GetBaseLink();
  return link ? link->GetLinkAtom(doc, instanceof) : nullptr;
}
