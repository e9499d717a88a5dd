/*
 * Keeps menus by name and builds the editor menu from the registered commands when it is first
 * asked for without one. That build stores its result through the same call that replaces a menu
 * from outside.
 */
#include "menus.h"

#include "commands.h"

namespace hexaform {

Menus::Menus(const Commands& commands) : commands_(commands) {}

void Menus::set(const std::string& name, Container menu) {
  std::lock_guard lock(mutex_);
  auto& kept = menus_[name];
  // Moving into the kept container leaves its address alone, so pointers that get lent stay good.
  if (kept)
    *kept = std::move(menu);
  else
    kept = std::make_unique<Container>(std::move(menu));
  if (name == "M_EDITOR") built_ = true;
}

void Menus::rebuild() {
  Container plugins;
  plugins.set(kMenuIdentifier, Variant(Text(U"IDM_PLUGINS")));
  for (const Command* c : commands_.all())
    plugins.add(kMenuCommand, Variant(textFromBytes("PLUGIN_CMD_" + std::to_string(c->id))));
  Container editor;
  editor.add(kMenuSub, Variant(std::move(plugins)));
  set("M_EDITOR", std::move(editor));
}

Container* Menus::get(const std::string& name) {
  {
    std::lock_guard lock(mutex_);
    if (name == "M_EDITOR" && built_) return menus_[name].get();
    if (name != "M_EDITOR") {
      auto it = menus_.find(name);
      return it == menus_.end() ? nullptr : it->second.get();
    }
  }
  // The lock is let go first: rebuild ends in set, which takes the same non-recursive mutex.
  rebuild();
  std::lock_guard lock(mutex_);
  return menus_[name].get();
}

}  // namespace hexaform
