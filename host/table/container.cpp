// Container group: host containers behind a plug-in's BaseContainer storage.
#include <new>

#include "../hosting/host.h"
#include "groups.h"
#include "stores.h"

namespace hexaform {

namespace container_group {

namespace {
// Shared lookup of the typed getters. It gives null when the container has no entry under the ID,
// so each of them tests the pointer before asking for a value.
const Variant* entryOf(const HxfContainerStore* c, int32 id) { return containerOf(c).find(id); }
}  // namespace

// With a source the new container is a copy of it and `id` is ignored; only a container made from
// nothing takes the ID passed in.
void Init(HxfContainerStore* c, int32 id, const HxfContainerStore* src) {
  Container made = src ? containerOf(src) : Container();
  if (!src) made.id = id;
  initContainer(c, std::move(made));
}
// Releases the host container but not the store around it, whose memory stays with its owner.
// Clearing `impl` makes a second call delete a null pointer, which does nothing.
void Destroy(HxfContainerStore* c) {
  delete static_cast<Container*>(c->impl);
  c->impl = nullptr;
}
int32 GetId(const HxfContainerStore* c) { return containerOf(c).id; }
// A missing entry answers GEDATA_NONE, so a plug-in can test for presence without choosing a
// default value.
int32 GetType(const HxfContainerStore* c, int32 id) {
  const Variant* v = entryOf(c, id);
  return v ? v->type() : GEDATA_NONE;
}

void CopyTo(const HxfContainerStore* src, HxfContainerStore* dst, int32, HxfAliasTrans*) {
  // Copying a store onto itself is skipped. The destination must already be initialised, because
  // its container is assigned to, not created.
  if (src != dst) containerOf(dst) = containerOf(src);
}
Bool Compare(const HxfContainerStore* a, const HxfContainerStore* b) {
  return containerOf(a) == containerOf(b);
}
// The clone's storage comes from the plug-ins' allocator: the owner deletes it like its own.
HxfContainerStore* GetClone(const HxfContainerStore* c, int32, HxfAliasTrans*) {
  void* block = Host::current().memory().alloc(sizeof(HxfContainerStore), true, __LINE__, __FILE__);
  // Checked before anything is built in the block, so a failed allocation leaves no container
  // behind.
  if (!block) return nullptr;
  auto* clone = static_cast<HxfContainerStore*>(block);
  initContainer(clone, containerOf(c));
  return clone;
}
void MergeContainer(HxfContainerStore* c, const HxfContainerStore* src) {
  containerOf(c).merge(containerOf(src));
}

void SetLong(HxfContainerStore* c, int32 id, int32 value) { containerOf(c).set(id, value); }
// The default is used in two cases: no entry under the ID, or an entry whose value gives no
// integer. A plug-in cannot tell the two apart here; GetType can.
int32 GetLong(const HxfContainerStore* c, int32 id, int32 def) {
  const Variant* v = entryOf(c, id);
  auto i = v ? v->asInteger() : std::nullopt;
  return i ? *i : def;
}
void SetReal(HxfContainerStore* c, int32 id, double value) { containerOf(c).set(id, value); }
double GetReal(const HxfContainerStore* c, int32 id, double def) {
  const Variant* v = entryOf(c, id);
  auto r = v ? v->asNumber() : std::nullopt;
  return r ? *r : def;
}
void SetBool(HxfContainerStore* c, int32 id, Bool value) {
  // Any nonzero value is stored as the integer 1, so 5 and 1 compare alike later. A boolean has no
  // type of its own in the container, and GetBool reads it back as a number.
  containerOf(c).set(id, int32(value != 0));
}
Bool GetBool(const HxfContainerStore* c, int32 id, Bool def) {
  const Variant* v = entryOf(c, id);
  auto i = v ? v->asLong() : std::nullopt;
  return i ? *i != 0 : def;
}

void SetString(HxfContainerStore* c, int32 id, const HxfStringStore* value) {
  containerOf(c).set(id, textOf(value));
}
// `result` is treated as storage that holds no text yet, and it is filled on every path: with the
// entry's text, else with the default, else with an empty text when `def` is null.
void GetString(const HxfContainerStore* c, int32 id, const HxfStringStore* def,
               HxfStringStore* result) {
  const Variant* v = entryOf(c, id);
  const Text* text = v ? v->text() : nullptr;
  initText(result, text ? *text : def ? textOf(def) : Text());
}
void SetFilename(HxfContainerStore* c, int32 id, const HxfFilenameStore* value) {
  containerOf(c).set(id, Path{textOf(&value->text)});
}
void GetFilename(const HxfContainerStore* c, int32 id, const HxfFilenameStore* def,
                 HxfFilenameStore* result) {
  const Variant* v = entryOf(c, id);
  const Path* path = v ? v->path() : nullptr;
  // Both sources are brought to a byte string first: the stored path by conversion, the default
  // through pathOf. A null default ends as an empty filename.
  initFilename(result, path ? textToBytes(path->text) : def ? pathOf(def) : std::string());
}
void SetTime(HxfContainerStore* c, int32 id, const HxfTime* value) {
  containerOf(c).set(id, timeOf(*value));
}
// `def` may be null, which gives a default-constructed time, while SetTime needs a real pointer
// because it dereferences its value. GetVector and SetVector follow the same rule.
void GetTime(const HxfContainerStore* c, int32 id, const HxfTime* def, HxfTime* result) {
  const Variant* v = entryOf(c, id);
  const Time* time = v ? v->time() : nullptr;
  *result = time ? timeStore(*time) : def ? *def : timeStore(Time());
}
void SetVector(HxfContainerStore* c, int32 id, const HxfVector* value) {
  containerOf(c).set(id, vectorOf(*value));
}
void GetVector(const HxfContainerStore* c, int32 id, const HxfVector* def, HxfVector* result) {
  const Variant* v = entryOf(c, id);
  const Vector3* vector = v ? v->vector() : nullptr;
  *result = vector ? vectorStore(*vector) : def ? *def : vectorStore(Vector3());
}
void SetContainer(HxfContainerStore* c, int32 id, const HxfContainerStore* value) {
  containerOf(c).set(id, containerOf(value));
}
// There is no default argument: a missing entry and one of another type both give an empty
// container. Changes a plug-in makes to the result reach this container only through SetContainer.
void GetContainer(const HxfContainerStore* c, int32 id, HxfContainerStore* result) {
  const Variant* v = entryOf(c, id);
  const Container* nested = v ? v->container() : nullptr;
  initContainer(result, nested ? *nested : Container());
}

void SetData(HxfContainerStore* c, int32 id, const HxfVariantStore* value) {
  containerOf(c).set(id, variantOf(value));
}
HxfVariantStore* GetData(const HxfContainerStore* c, int32 id) {
  // The const is cast away to find the mutable entry, since the store handed to the plug-in is
  // made from a non-const value. GetLink does the same for its link.
  Variant* v = containerOf(const_cast<HxfContainerStore*>(c)).find(id);
  return v ? storeOf(*v) : nullptr;
}
HxfLink* GetLink(const HxfContainerStore* c, int32 id) {
  Variant* v = containerOf(const_cast<HxfContainerStore*>(c)).find(id);
  return v ? reinterpret_cast<HxfLink*>(v->link()) : nullptr;
}

void* GetCustomDataType(const HxfContainerStore* c, int32 id, int32 type) {
  const Variant* v = containerOf(c).find(id);
  return v ? v->customData(type) : nullptr;
}

// A null position only starts the walk: it returns the first entry and leaves `id` and `data`
// unwritten. With entries A and B, null gives A; passing A writes A's key and value and returns B;
// passing B writes B and returns null. The caller must stop at that null, as passing it on would
// start again.
void* Browse(const HxfContainerStore* c, void* position, int32* id, HxfVariantStore** data) {
  const Container& container = containerOf(c);
  if (!position) return const_cast<Container::Entry*>(container.first());
  auto* entry = static_cast<Container::Entry*>(position);
  if (id) *id = entry->key;
  if (data) *data = storeOf(entry->value);
  return const_cast<Container::Entry*>(container.next(entry));
}

}  // namespace container_group

template <>
const HxfContainerGroup* hostGroup<HxfContainerGroup>() {
  // Filled once, on the first call, and shared by later callers. The functions above must keep the
  // names and signatures that the list expects, because the include pairs them by name within the
  // namespace.
  static const HxfContainerGroup filled = [] {
    HxfContainerGroup group{};
#define HXF_GROUP_NS container_group
#define HXF_GROUP_LIST "hxf_table/container.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
