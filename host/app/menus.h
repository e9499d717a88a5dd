// The host's menus as containers: entries under 1 (or 5) hold sub-menus, entries under 3 the
// command strings ("PLUGIN_CMD_<id>" for a command), a sub-menu's 4 its identifier.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "../value/container.h"

namespace hexaform {

class Commands;

enum : int32_t { kMenuSub = 1, kMenuCommand = 3, kMenuIdentifier = 4, kMenuSubAlt = 5 };

class Menus {
 public:
  explicit Menus(const Commands& commands);

  // The menu of that name; null when there is none. A menu stays where it is while the host
  // lives: rebuilding or replacing it changes what it holds.
  Container* get(const std::string& name);
  // Replaces (or adds) a menu.
  void set(const std::string& name, Container menu);
  // Builds the editor menu ("M_EDITOR") anew from the registered commands.
  void rebuild();

 private:
  const Commands& commands_;
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<Container>> menus_;
  bool built_ = false;
};

}  // namespace hexaform
