// Description library: identifiers are lists of levels; an object's dynamic description is
// its user data, browsed in order.
#include "description.h"

#include <algorithm>
#include <cstddef>

#include "../hosting/nodes.h"
#include "guarded_entry.h"
#include "stores.h"

namespace hexaform {

namespace {

using Levels = std::vector<HxfDescLevel>;

// For writing only: the store must have been through DescIDInit, as `impl` is dereferenced
// unchecked. Readers use levelsOf, which accepts null.
Levels& levels(HxfDescIDStore* id) { return *static_cast<Levels*>(id->impl); }

// Where a browse stands, and the description container of the entry it gave last.
struct Browse {
  // Borrowed, so the object has to outlive the browse.
  const scene::Object* object;
  size_t next = 0;
  Container current{};
  // Points at `current` in the same struct. A copied or moved Browse would still refer to the old
  // one, so it is created in place on the heap and stays there.
  HxfContainerStore store{&current, nullptr};
};

}  // namespace

const std::vector<HxfDescLevel>& levelsOf(const HxfDescIDStore* id) {
  // Gives the function something to refer to when the identifier is null or already freed; both
  // then read as having no levels.
  static const Levels none;
  return id && id->impl ? *static_cast<const Levels*>(id->impl) : none;
}

namespace description_library {

// A null level makes an empty identifier of depth 0, ready for DescIDPush.
void DescIDInit(HxfDescIDStore* id, const HxfDescLevel* level) {
  *id = {new Levels(level ? Levels{*level} : Levels{}), nullptr};
}
void DescIDFree(HxfDescIDStore* id) {
  delete static_cast<Levels*>(id->impl);
  id->impl = nullptr;
}
void DescIDCopy(const HxfDescIDStore* src, HxfDescIDStore* dst) {
  if (src != dst) levels(dst) = levelsOf(src);
}
void DescIDPush(HxfDescIDStore* id, const HxfDescLevel* level) {
  if (level) levels(id).push_back(*level);
}
int32 DescIDGetDepth(const HxfDescIDStore* id) { return int32(levelsOf(id).size()); }
// A depth below zero or past the end gives a value-initialised level instead of failing.
void DescIDGetLevel(const HxfDescIDStore* id, int32 depth, HxfDescLevel* result) {
  const Levels& all = levelsOf(id);
  *result = depth >= 0 && size_t(depth) < all.size() ? all[size_t(depth)] : HxfDescLevel{};
}
Bool DescIDCompare(const HxfDescIDStore* a, const HxfDescIDStore* b) {
  const Levels &x = levelsOf(a), &y = levelsOf(b);
  // The sizes are compared first because this form of std::equal reads as many levels from `y` as
  // `x` has.
  return x.size() == y.size() &&
         std::equal(x.begin(), x.end(), y.begin(), [](const auto& l, const auto& r) {
           return l.id == r.id && l.dtype == r.dtype && l.creator == r.creator;
         });
}

// Null when the handle is no object; BrowseGetNext then answers false and BrowseFree deletes
// nothing.
void* BrowseInit(HxfDescription* description) {
  const scene::Object* object = Nodes::object(reinterpret_cast<HxfNode*>(description));
  return object ? new Browse{object} : nullptr;
}
Bool BrowseGetNext(HxfDescription*, void* handle, HxfDescIDStore* id,
                   const HxfContainerStore** container) {
  auto* browse = static_cast<Browse*>(handle);
  if (!browse || browse->next >= browse->object->userData.size()) return false;
  const scene::UserData& entry = browse->object->userData[browse->next++];
  // User data is addressed by two levels: entry 5 becomes ID_USERDATA followed by 5. The plug-in's
  // identifier must be initialised, since its levels are replaced.
  if (id) levels(id) = {{ID_USERDATA, 0, 0}, {entry.id, 0, 0}};
  // The same container is refilled for each entry, so what a plug-in got from the previous call
  // changes here and is gone after BrowseFree.
  browse->current = Container();
  browse->current.set(DESC_NAME, Variant(textFromBytes(entry.name)));
  if (container) *container = &browse->store;
  return true;
}
void BrowseFree(HxfDescription*, void* handle) { delete static_cast<Browse*>(handle); }

}  // namespace description_library

HxfDescriptionLibrary* descriptionLibrary() {
  static HxfDescriptionLibrary library = [] {
    HxfDescriptionLibrary group{};
    group.header = {1, int32(sizeof(HxfDescriptionLibrary))};
#define HXF_GROUP_NS description_library
#define HXF_GROUP_LIST "hxf_table/description.inc"
#include "fill_group.inc"
    return group;
  }();
  return &library;
}

}  // namespace hexaform
