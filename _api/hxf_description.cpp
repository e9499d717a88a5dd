/*
 * Builds parameter identifiers and browses user parameters through a host library that is looked
 * up on demand. Each operation fetches its own entry, gets null when the library is absent or too
 * small, and then falls back to a neutral result. A DescID owns a store that the library
 * initialises, copies and frees; browsing runs from BrowseInit through BrowseGetNext to
 * BrowseFree.
 */
#include "hxf_description.h"

#include <stddef.h>

#include "hxf_library.h"

namespace {

HXFLibrary* descriptionCache = nullptr;

// The library when it is published with the entry at `offset`; null otherwise.
const HxfDescriptionLibrary* Library(size_t offset) {
  // The size asked for is the end of the entry: with 8-byte pointers, an entry at offset 16 needs
  // 24 bytes.
  HXFLibrary* lib = CheckLib(LIBRARY_DESCRIPTION, int64(offset + sizeof(void*)), &descriptionCache);
  return reinterpret_cast<const HxfDescriptionLibrary*>(lib);
}

// An entry of the library, null when the library is missing or too small to hold it.
template <class Entry>
Entry EntryOf(Entry HxfDescriptionLibrary::*member, size_t offset) {
  const HxfDescriptionLibrary* lib = Library(offset);
  return lib ? lib->*member : nullptr;
}
#define HXF_DESCRIPTION_ENTRY(name) \
  EntryOf(&HxfDescriptionLibrary::name, offsetof(HxfDescriptionLibrary, name))

const HxfDescLevel* LevelStore(const DescLevel& level) {
  return reinterpret_cast<const HxfDescLevel*>(&level);
}
HxfDescription* DescriptionOf(DynamicDescription* d) {
  return reinterpret_cast<HxfDescription*>(d);
}

}  // namespace

// Only the size is checked, so the order of the fields must be kept in step by hand.
static_assert(sizeof(DescLevel) == sizeof(HxfDescLevel), "a DescLevel crosses as HxfDescLevel");

DescID::DescID() : store_() {
  if (auto init = HXF_DESCRIPTION_ENTRY(DescIDInit)) init(&store_, nullptr);
}
DescID::DescID(const DescLevel& level) : store_() {
  if (auto init = HXF_DESCRIPTION_ENTRY(DescIDInit)) init(&store_, LevelStore(level));
}
// The default constructor runs first because the copy entry writes into an initialised store.
DescID::DescID(const DescID& id) : DescID() { *this = id; }
DescID::~DescID() {
  if (auto free = HXF_DESCRIPTION_ENTRY(DescIDFree)) free(&store_);
}
DescID& DescID::operator=(const DescID& id) {
  if (auto copy = HXF_DESCRIPTION_ENTRY(DescIDCopy)) copy(&id.store_, &store_);
  return *this;
}
DescID& DescID::operator+=(const DescLevel& level) {
  if (auto push = HXF_DESCRIPTION_ENTRY(DescIDPush)) push(&store_, LevelStore(level));
  return *this;
}
int32 DescID::GetDepth() const {
  auto depth = HXF_DESCRIPTION_ENTRY(DescIDGetDepth);
  return depth ? depth(&store_) : 0;
}
DescLevel DescID::operator[](int32 depth) const {
  // This zero level is the answer when the entry is missing.
  DescLevel level(0);
  if (auto get = HXF_DESCRIPTION_ENTRY(DescIDGetLevel))
    get(&store_, depth, reinterpret_cast<HxfDescLevel*>(&level));
  return level;
}
Bool DescID::operator==(const DescID& id) const {
  auto compare = HXF_DESCRIPTION_ENTRY(DescIDCompare);
  return compare ? compare(&store_, &id.store_) : false;
}

void* DynamicDescription::BrowseInit() {
  auto init = HXF_DESCRIPTION_ENTRY(BrowseInit);
  return init ? init(DescriptionOf(this)) : nullptr;
}
Bool DynamicDescription::BrowseGetNext(void* handle, DescID* id, const BaseContainer** bc) {
  auto next = HXF_DESCRIPTION_ENTRY(BrowseGetNext);
  if (!next) return false;
  const HxfContainerStore* container = nullptr;
  Bool found = next(DescriptionOf(this), handle, id ? id->Store() : nullptr, &container);
  // Written even when nothing was found, in which case it is null unless the library set it.
  if (bc) *bc = reinterpret_cast<const BaseContainer*>(container);
  return found;
}
void DynamicDescription::BrowseFree(void*& handle) {
  if (auto free = HXF_DESCRIPTION_ENTRY(BrowseFree)) free(DescriptionOf(this), handle);
  handle = nullptr;
}
