// General group: keyboard shortcuts, as containers with the SHORTCUT_ keys.
#include <algorithm>

#include "../hosting/host.h"
#include "general.h"
#include "general_values.h"
#include "stores.h"

namespace hexaform::general_group {
namespace {

Shortcuts& shortcuts() { return Host::current().shortcuts(); }

// An absent key and a value without an integer reading both give 0, so a partly filled container
// still yields a complete shortcut.
int32 entry(const Container& c, int32 key) {
  const Variant* v = c.find(key);
  return v ? v->asInteger().value_or(0) : 0;
}

// The values fill Shortcut by position, so their order has to follow its fields. The plug-in id
// lands in the field that containerOfShortcut reads back as command.
Shortcut shortcutOf(const Container& c) {
  return {entry(c, SHORTCUT_QUALIFIER), entry(c, SHORTCUT_KEY), entry(c, SHORTCUT_PLUGINID),
          entry(c, SHORTCUT_ADDRESS)};
}

Container containerOfShortcut(const Shortcut& s) {
  Container c;
  c.set(SHORTCUT_QUALIFIER, Variant(s.qualifier));
  c.set(SHORTCUT_KEY, Variant(s.key));
  c.set(SHORTCUT_PLUGINID, Variant(s.command));
  c.set(SHORTCUT_ADDRESS, Variant(s.address));
  return c;
}

// Writes up to max of found into out; answers how many were found.
int32 handOver(const std::vector<int32_t>& found, int32* out, int32 max) {
  // Testing max first matters because a negative one would turn into a huge size_t in the min.
  // With 5 found and max 3, three are copied and 5 is returned, so the caller can tell that its
  // array was too small.
  if (out && max > 0) std::copy_n(found.begin(), std::min<size_t>(found.size(), max), out);
  return int32(found.size());
}

}  // namespace

int32 GetShortcutCount() { return int32(shortcuts().count()); }

void GetShortcut(int32 index, HxfContainerStore* result) {
  Shortcut s;
  // The sign is tested before the cast, as -1 would become a very large index. When nothing is
  // found, s is not read and the result is an empty container.
  bool found = index >= 0 && shortcuts().at(size_t(index), s);
  initContainer(result, found ? containerOfShortcut(s) : Container{});
}

Bool AddShortcut(const HxfContainerStore* shortcut) {
  return shortcut && shortcuts().add(shortcutOf(containerOf(shortcut)));
}

Bool RemoveShortcut(int32 index) { return index >= 0 && shortcuts().remove(size_t(index)); }

Bool LoadShortcutSet(const HxfFilenameStore* name, Bool add) {
  return shortcuts().load(pathBytesOf(name), add);
}

Bool SaveShortcutSet(const HxfFilenameStore* name) {
  std::string path = pathBytesOf(name);
  // An empty path is refused before the store is asked to write.
  return !path.empty() && shortcuts().save(path);
}

int32 FindShortcutsFromID(int32 pluginId, int32* indices, int32 max) {
  return handOver(shortcuts().indicesOf(pluginId), indices, max);
}

int32 FindShortcuts(const HxfContainerStore* keys, int32* pluginIds, int32 max) {
  if (!keys) return 0;
  // Qualifier, key and address make up the search; a plug-in id in the container is read but plays
  // no part.
  Shortcut stroke = shortcutOf(containerOf(keys));
  return handOver(shortcuts().commandsOf(stroke.qualifier, stroke.key, stroke.address), pluginIds,
                  max);
}

}  // namespace hexaform::general_group
