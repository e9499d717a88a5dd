/*
 * Forwards the listing, editing, loading, saving and searching of keyboard shortcuts to the host's
 * general table.
 */
#include "hxf_shortcuts.h"

#include "hxf_os.h"

int32 GetShortcutCount() { return t_HXFOS->general->GetShortcutCount(); }

BaseContainer GetShortcut(int32 index) {
  // Filled in by the host through Store(), so the caller gets a container of its own.
  BaseContainer shortcut{HxfHostBuilt()};
  t_HXFOS->general->GetShortcut(index, shortcut.Store());
  return shortcut;
}

Bool AddShortcut(const BaseContainer& shortcut) {
  return t_HXFOS->general->AddShortcut(shortcut.Store());
}

Bool RemoveShortcut(int32 index) { return t_HXFOS->general->RemoveShortcut(index); }

Bool LoadShortcutSet(const Filename& name, Bool add) {
  return t_HXFOS->general->LoadShortcutSet(name.Store(), add);
}

Bool SaveShortcutSet(const Filename& name) {
  return t_HXFOS->general->SaveShortcutSet(name.Store());
}

// Goes from a plug-in to shortcut indices, while FindShortcuts goes from keys to plug-in ids. In
// both, the array must have room for max entries.
int32 FindShortcutsFromID(int32 pluginId, int32* indices, int32 max) {
  return t_HXFOS->general->FindShortcutsFromID(pluginId, indices, max);
}

int32 FindShortcuts(const BaseContainer& keys, int32* pluginIds, int32 max) {
  return t_HXFOS->general->FindShortcuts(keys.Store(), pluginIds, max);
}
