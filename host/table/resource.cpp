// Resource group: resource sets by handle and the strings in them.
#include "../hosting/host.h"
#include "groups.h"
#include "stores.h"

namespace hexaform {

namespace resource_group {

namespace {
// A handle is the set's own address under another type. Nothing is looked up, so a handle must not
// be used after Free.
ResourceSet* setOf(HxfLocalResource* res) { return reinterpret_cast<ResourceSet*>(res); }
HxfLocalResource* handleOf(ResourceSet* set) { return reinterpret_cast<HxfLocalResource*>(set); }
}  // namespace

// A failed load is journalled like a good one, then reported with its reason, and the plug-in
// receives null.
HxfLocalResource* Load(const HxfFilenameStore* folder) {
  Host& host = Host::current();
  std::string path = pathOf(folder), error;
  ResourceSet* set = host.resources().load(path, error);
  host.journal().record("resource-load", {{"folder", path}, {"loaded", set != nullptr}});
  if (!set) host.error("resources not loaded: " + error);
  return handleOf(set);
}

void Free(HxfLocalResource* res) {
  Host& host = Host::current();
  // The global set is shared through Global, so a request to free it is ignored, as is null.
  if (!res || setOf(res) == host.resources().global()) return;
  // The folder is journalled before the set is freed, because it is read from the set itself.
  host.journal().record("resource-free", {{"folder", setOf(res)->folder.string()}});
  host.resources().free(setOf(res));
}

HxfLocalResource* Global() { return handleOf(Host::current().resources().global()); }

const HxfStringStore* LoadString(HxfLocalResource* res, int32 id) {
  Host& host = Host::current();
  const Text* text = host.resources().string(setOf(res), id);
  return text ? host.lent().text(*text) : emptyText();
}

HxfContainerStore* MenuResource(const HxfStringStore* menuName) {
  Host& host = Host::current();
  Container* menu = menuName ? host.menus().get(textToBytes(textOf(menuName))) : nullptr;
  return menu ? host.lent().container(*menu) : nullptr;
}

void UpdateMenus() {
  Host::current().menus().rebuild();
  Host::current().journal().record("menus-updated");
}

Bool Reload(HxfLocalResource* res, const HxfFilenameStore* folder) {
  Host& host = Host::current();
  std::string error;
  bool done = host.resources().reload(setOf(res), pathOf(folder), error);
  host.journal().record("resource-reload", {{"folder", pathOf(folder)}, {"reloaded", done}});
  // A failure that comes without a reason shows up in the journal only.
  if (!done && !error.empty()) host.error("resources not reloaded: " + error);
  return done;
}

}  // namespace resource_group

template <>
const HxfResourceGroup* hostGroup<HxfResourceGroup>() {
  // One filled group serves all callers; the lambda runs on the first call.
  static const HxfResourceGroup filled = [] {
    HxfResourceGroup group{};
#define HXF_GROUP_NS resource_group
#define HXF_GROUP_LIST "hxf_table/resource.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
