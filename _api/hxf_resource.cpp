/*
 * Loads the plug-in's resource set, looks up its strings and searches the host's menus. GeResource
 * holds the set and the folder it came from; one of its Init forms has to succeed before
 * LoadString can find any text. The GeLoadString functions read from the one global set, those
 * with arguments filling in placeholders through Substitute. The menu searches walk containers of
 * entries, starting from the editor menu when no other is given.
 */
#include "hxf_resource.h"

#include "hxf_container.h"
#include "hxf_gedata.h"
#include "hxf_memory.h"
#include "hxf_os.h"
#include "hxf_pmain.h"

// Constructed before the table exists: zeroed fields only, no host call.
GeResource resource;

namespace {
HxfLocalResource* H(LocalResource* r) { return reinterpret_cast<HxfLocalResource*>(r); }
LocalResource* L(HxfLocalResource* r) { return reinterpret_cast<LocalResource*>(r); }

// Refers to the host's own empty string, so LoadString can return a reference without keeping a
// String here.
const String& EmptyString() { return String::From(t_HXFOS->string->emptyString); }
}  // namespace

// The first folder is remembered for ReloadResource, and loading is attempted once. Later calls
// ignore their folder and repeat the first outcome, so a failed load answers false again without
// another try.
Bool GeResource::Init(const Filename& folder) {
  if (!path) {
    path = NewObj<Filename>(folder);
    if (!path) return false;
  }
  if (loaded) return localResource != nullptr;
  localResource = L(t_HXFOS->resource->Load(folder.Store()));
  loaded = true;
  return localResource != nullptr;
}

Bool GeResource::Init() { return Init(GeGetPluginPath()); }

Bool GeResource::InitAsGlobal() {
  // The flag makes ReloadResource succeed without doing anything and Free leave the set alone,
  // because it was obtained from Global() and not loaded here.
  global = true;
  localResource = L(t_HXFOS->resource->Global());
  return localResource != nullptr;
}

const String& GeResource::LoadString(int32 id) {
  if (!localResource) return EmptyString();
  return String::From(t_HXFOS->resource->LoadString(H(localResource), id));
}

Bool GeResource::ReloadResource() {
  if (global) return true;
  // Without a remembered folder there is nothing to reload from.
  if (!path) return false;
  return t_HXFOS->resource->Reload(H(localResource), path->Store());
}

void GeResource::Free() {
  if (global) return;
  if (localResource) {
    t_HXFOS->resource->Free(H(localResource));
    // Free runs again from the destructor after FreeResource, and the null keeps the set from
    // being released twice.
    localResource = nullptr;
  }
  DeleteObj(path);
}

const String& GeLoadString(int32 id) { return resource.LoadString(id); }

namespace {
// The text of id with its first "#" replaced by each argument in turn; empty as soon as a "#"
// is missing. Earlier arguments may bring the "#" that a later one replaces.
String Substitute(int32 id, const String* const* args, int32 count) {
  // Works on a copy, so the stored resource string keeps its placeholders.
  String text = GeLoadString(id);
  const String hash("#");
  for (int32 i = 0; i < count; ++i) {
    int32 pos;
    // The search restarts at the beginning for each argument. With "# of #" and the arguments "3"
    // and "8", the first pass finds position 0 and gives "3 of #", the second finds position 5 and
    // gives "3 of 8".
    if (!text.Find(hash, &pos, 0)) return String();
    text.Remove(pos, 1);
    text.Insert(pos, *args[i], -1, -1);
  }
  return text;
}
}  // namespace

String GeLoadString(int32 id, const String& p1) {
  const String* args[] = {&p1};
  return Substitute(id, args, 1);
}
String GeLoadString(int32 id, const String& p1, const String& p2) {
  const String* args[] = {&p1, &p2};
  return Substitute(id, args, 2);
}
String GeLoadString(int32 id, const String& p1, const String& p2, const String& p3) {
  const String* args[] = {&p1, &p2, &p3};
  return Substitute(id, args, 3);
}
String GeLoadString(int32 id, const String& p1, const String& p2, const String& p3,
                    const String& p4) {
  const String* args[] = {&p1, &p2, &p3, &p4};
  return Substitute(id, args, 4);
}

void FreeResource() { resource.Free(); }

// Answers the directory of the stored plug-in file, or an empty name when no path is stored.
Filename GeGetPluginPath() {
  const Filename* stored = GetStoredPluginPath();
  if (!stored) return Filename();
  return stored->GetDirectory();
}

Bool RegisterDescription(int32 id, const String& name, LocalResource* res) {
  // Falls back to the plug-in's own set, which is null until an Init has loaded it.
  if (!res) res = resource.GetLocalResource();
  return t_HXFOS->general->RegisterDescription(id, name.Store(), H(res));
}

BaseContainer* GetMenuResource(const String& menuName) {
  return reinterpret_cast<BaseContainer*>(t_HXFOS->resource->MenuResource(menuName.Store()));
}

void UpdateMenus() { t_HXFOS->resource->UpdateMenus(); }

namespace {
// Entry identifiers within a menu container: the two sub-menu kinds hold nested containers, a
// command entry holds a string, and MENU_IDENTIFIER names the sub-menu it lies in.
enum { MENU_SUB = 1, MENU_COMMAND = 3, MENU_IDENTIFIER = 4, MENU_SUB_ALT = 5 };

BaseContainer* EditorMenu() { return GetMenuResource(String("M_EDITOR")); }

// A sub-menu entry whose identifier is identifier.
Bool IsSubMenuNamed(const GeData* data, const String& identifier) {
  // The type is checked first, so an entry that is not a container is rejected before it is read
  // as one.
  if (data->GetType() != GEDATA_CONTAINER) return false;
  BaseContainer sub = data->GetContainer();
  return sub.GetString(MENU_IDENTIFIER).Compare(identifier) == 0;
}
}  // namespace

// Searches depth first through both kinds of sub-menu and stops at the first match. A null menu
// answers false.
Bool SearchMenuResource(BaseContainer* menu, const String& command) {
  if (!menu) return false;
  BrowseContainer browse(menu);
  int32 id;
  GeData* data;
  while (browse.GetNext(&id, &data)) {
    if (id == MENU_SUB || id == MENU_SUB_ALT) {
      // The sub-menu is held in a local container, which is enough because only a yes or no leaves
      // this function.
      BaseContainer sub = data->GetContainer();
      if (SearchMenuResource(&sub, command)) return true;
    } else if (id == MENU_COMMAND && data->GetString().Compare(command) == 0) {
      return true;
    }
  }
  return false;
}

// Looks at the top level of the editor menu only and does not descend. The result is the entry the
// browser handed out, so use it before the menu changes.
GeData* SearchPluginMenuResource(const String& identifier) {
  BaseContainer* menu = EditorMenu();
  if (!menu) return nullptr;
  BrowseContainer browse(menu);
  int32 id;
  GeData* data;
  while (browse.GetNext(&id, &data))
    if (id == MENU_SUB && IsSubMenuNamed(data, identifier)) return data;
  return nullptr;
}

// Like SearchPluginMenuResource it stays on one level, but it takes any menu, with null meaning
// the editor menu, and also matches command entries whose string equals identifier.
GeData* SearchPluginSubMenuResource(const String& identifier, BaseContainer* menu) {
  if (!menu) menu = EditorMenu();
  if (!menu) return nullptr;
  BrowseContainer browse(menu);
  int32 id;
  GeData* data;
  while (browse.GetNext(&id, &data)) {
    if (id == MENU_SUB && IsSubMenuNamed(data, identifier)) return data;
    if (id == MENU_COMMAND && data->GetType() == GEDATA_STRING &&
        data->GetString().Compare(identifier) == 0)
      return data;
  }
  return nullptr;
}
