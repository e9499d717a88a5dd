/*
 * Implements the keyed container as calls on the host's container table, each working on the store
 * embedded in the object. Constructors have the host set that store up and the destructor has it
 * torn down, so a store must not be copied bytewise. Scalars, strings and nested containers are
 * returned by value, while raw data, links and custom data come back as pointers. BrowseContainer
 * adds a cursor made of a borrowed container and a position that the host hands out.
 */
#include "hxf_container.h"

#include "hxf_baselink.h"
#include "hxf_os.h"

namespace {
// Only the address is recast, so BaseTime and LVector must keep the memory layout of HxfTime and
// HxfVector.
const HxfTime* TimeStore(const BaseTime& t) { return reinterpret_cast<const HxfTime*>(&t); }
const HxfVector* VectorStore(const LVector& v) { return reinterpret_cast<const HxfVector*>(&v); }
}  // namespace

BaseContainer::BaseContainer() { t_HXFOS->container->Init(&store_, -1, nullptr); }
BaseContainer::BaseContainer(int32 id) { t_HXFOS->container->Init(&store_, id, nullptr); }
// The third Init argument is the store to copy from; the other constructors pass null there to
// start empty.
BaseContainer::BaseContainer(const BaseContainer& c) {
  t_HXFOS->container->Init(&store_, -1, &c.store_);
}
BaseContainer::~BaseContainer() { t_HXFOS->container->Destroy(&store_); }
// This store is already initialised, hence CopyTo and not Init. The source comes first here,
// whereas MergeContainer takes its destination first.
BaseContainer& BaseContainer::operator=(const BaseContainer& c) {
  t_HXFOS->container->CopyTo(&c.store_, &store_, 0, nullptr);
  return *this;
}

Bool BaseContainer::operator==(const BaseContainer& c) const {
  return t_HXFOS->container->Compare(&store_, &c.store_);
}
Bool BaseContainer::operator!=(const BaseContainer& c) const { return !(*this == c); }
// The returned store can be used as a BaseContainer because store_ is the class's only data
// member; adding another would break the cast.
BaseContainer* BaseContainer::GetClone(int32 flags, AliasTrans* trans) const {
  return reinterpret_cast<BaseContainer*>(
      t_HXFOS->container->GetClone(&store_, flags, reinterpret_cast<HxfAliasTrans*>(trans)));
}
void BaseContainer::MergeContainer(const BaseContainer& c) {
  t_HXFOS->container->MergeContainer(&store_, &c.store_);
}

int32 BaseContainer::GetId() const { return t_HXFOS->container->GetId(&store_); }
int32 BaseContainer::GetType(int32 id) const { return t_HXFOS->container->GetType(&store_, id); }

int32 BaseContainer::GetLong(int32 id, int32 def) const {
  return t_HXFOS->container->GetLong(&store_, id, def);
}
double BaseContainer::GetReal(int32 id, double def) const {
  return t_HXFOS->container->GetReal(&store_, id, def);
}
Bool BaseContainer::GetBool(int32 id, Bool def) const {
  return t_HXFOS->container->GetBool(&store_, id, def);
}
String BaseContainer::GetString(int32 id, const String& def) const {
  String result{HxfHostBuilt()};
  t_HXFOS->container->GetString(&store_, id, def.Store(), result.Store());
  return result;
}
Filename BaseContainer::GetFilename(int32 id, const Filename& def) const {
  Filename result{HxfHostBuilt()};
  t_HXFOS->container->GetFilename(&store_, id, def.Store(), result.Store());
  return result;
}
BaseTime BaseContainer::GetTime(int32 id, const BaseTime& def) const {
  BaseTime result;
  t_HXFOS->container->GetTime(&store_, id, TimeStore(def), reinterpret_cast<HxfTime*>(&result));
  return result;
}
LVector BaseContainer::GetVector(int32 id, const LVector& def) const {
  LVector result;
  t_HXFOS->container->GetVector(&store_, id, VectorStore(def),
                                reinterpret_cast<HxfVector*>(&result));
  return result;
}
BaseContainer BaseContainer::GetContainer(int32 id) const {
  // This constructor only zeroes the store and skips Init, unlike the default one, so the host
  // call receives a store that has not been set up.
  BaseContainer result{HxfHostBuilt()};
  t_HXFOS->container->GetContainer(&store_, id, &result.store_);
  return result;
}
const GeData* BaseContainer::GetData(int32 id) const {
  return reinterpret_cast<const GeData*>(t_HXFOS->container->GetData(&store_, id));
}

void BaseContainer::SetLong(int32 id, int32 value) {
  t_HXFOS->container->SetLong(&store_, id, value);
}
void BaseContainer::SetReal(int32 id, double value) {
  t_HXFOS->container->SetReal(&store_, id, value);
}
void BaseContainer::SetBool(int32 id, Bool value) {
  t_HXFOS->container->SetBool(&store_, id, value);
}
void BaseContainer::SetString(int32 id, const String& value) {
  t_HXFOS->container->SetString(&store_, id, value.Store());
}
void BaseContainer::SetFilename(int32 id, const Filename& value) {
  t_HXFOS->container->SetFilename(&store_, id, value.Store());
}
void BaseContainer::SetTime(int32 id, const BaseTime& value) {
  t_HXFOS->container->SetTime(&store_, id, TimeStore(value));
}
void BaseContainer::SetVector(int32 id, const LVector& value) {
  t_HXFOS->container->SetVector(&store_, id, VectorStore(value));
}
void BaseContainer::SetContainer(int32 id, const BaseContainer& value) {
  t_HXFOS->container->SetContainer(&store_, id, &value.store_);
}
void BaseContainer::SetData(int32 id, const GeData& value) {
  t_HXFOS->container->SetData(&store_, id, value.Store());
}

const BaseLink* BaseContainer::GetBaseLink(int32 id) const {
  return reinterpret_cast<const BaseLink*>(t_HXFOS->container->GetLink(&store_, id));
}
BaseObject* BaseContainer::GetObjectLink(int32 id, BaseDocument* doc) const {
  const BaseLink* link = GetBaseLink(id);
  // A missing link gives null before anything is resolved. INSTANCE_OBJECT restricts the target's
  // kind, which is what makes the cast valid.
  return link ? reinterpret_cast<BaseObject*>(link->GetLink(doc, INSTANCE_OBJECT)) : nullptr;
}
BaseMaterial* BaseContainer::GetMaterialLink(int32 id, BaseDocument* doc) const {
  const BaseLink* link = GetBaseLink(id);
  return link ? reinterpret_cast<BaseMaterial*>(link->GetLink(doc, INSTANCE_MATERIAL)) : nullptr;
}

CustomDataType* BaseContainer::GetCustomDataType(int32 id, int32 type) const {
  return static_cast<CustomDataType*>(t_HXFOS->container->GetCustomDataType(&store_, id, type));
}

// The container is borrowed, so it must be non-null and outlive the browser.
BrowseContainer::BrowseContainer(const BaseContainer* c) : container_(c), position_(nullptr) {
  Reset();
}
void BrowseContainer::Reset() {
  position_ = t_HXFOS->container->Browse(container_->Store(), nullptr, nullptr, nullptr);
}
Bool BrowseContainer::GetNext(int32* id, GeData** data) {
  // position_ names the entry still to be reported; null means empty or finished, and the outputs
  // are then left untouched.
  if (!position_) return false;
  // Browse reports the entry at the given position and returns the following position. With two
  // entries, the first call reports one and moves to two, the second reports two and leaves null,
  // and the third answers false.
  position_ = t_HXFOS->container->Browse(container_->Store(), position_, id,
                                         reinterpret_cast<HxfVariantStore**>(data));
  return true;
}
