// Keyboard shortcuts of commands. A shortcut is a container with the SHORTCUT_ keys.
#ifndef HXF_SHORTCUTS_H
#define HXF_SHORTCUTS_H

#include "hxf_container.h"
#include "hxf_filename.h"

int32 GetShortcutCount();
// A copy of the index-th shortcut, empty outside the list.
BaseContainer GetShortcut(int32 index);
// False when the shortcut names no key or no command, or is there already.
Bool AddShortcut(const BaseContainer& shortcut);
Bool RemoveShortcut(int32 index);
// Reads a shortcut file, added to the list (add) or in its place; false and nothing changed
// when the file cannot be read.
Bool LoadShortcutSet(const Filename& name, Bool add);
Bool SaveShortcutSet(const Filename& name);
// Writes up to max indices of the shortcuts of a command; answers how many there are.
int32 FindShortcutsFromID(int32 pluginId, int32* indices, int32 max);
// Writes up to max commands bound to the stroke in keys; answers how many there are.
int32 FindShortcuts(const BaseContainer& keys, int32* pluginIds, int32 max);

#endif
