// The command registry behind the host's menu: what plug-ins registered and the host's own
// commands, each reached through the entries it was registered with.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../value/container.h"

namespace hexaform {

namespace scene {
class Document;
}
class Plugin;

struct Command {
  // What a command does. A plug-in's command reaches its record through all of them; an entry
  // left empty answers as the host's own commands do (enabled, no sub-menu, no script name).
  struct Entries {
    std::function<bool(scene::Document* doc)> execute;
    std::function<bool(scene::Document* doc, int32_t subId)> executeSub;
    std::function<int32_t(scene::Document* doc)> state;
    std::function<std::optional<Container>(scene::Document* doc)> subMenu;
    std::function<bool(void* layout)> restoreLayout;
    std::function<std::string()> scriptName;
    std::function<bool(int32_t type, void* data)> message;
    std::function<void()> destroy;
  };

  int32_t id = 0;
  std::string name;
  std::string help;
  int32_t info = 0;
  const Plugin* owner = nullptr;
  bool fromPlugin = false;
  // A plug-in's registration record as it was handed over, which its entries read; none for
  // the host's own commands.
  std::shared_ptr<const std::vector<uint8_t>> record;
  Entries entries;

  // `doc` is the document the command works on; null when none is open.
  bool execute(scene::Document* doc) const;
  // Runs the entry `subId` of the command's sub-menu.
  bool executeSub(scene::Document* doc, int32_t subId) const;
  int32_t state(scene::Document* doc) const;
  // The command's sub-menu: entry identifiers to their texts; none when it has no sub-menu.
  std::optional<Container> subMenu(scene::Document* doc) const;
  bool restoreLayout(void* layout) const;
  // The name scripts call the command by; empty when it has none.
  std::string scriptName() const;
  // Hands the command a message of the host; its answer.
  bool message(int32_t type, void* data) const;
  // Hands what the command keeps back to its plug-in for disposal.
  void destroy() const;
};

class Commands {
 public:
  // Takes a plug-in's command; false (and the command disposed of) when the host refuses it.
  bool registerCommand(Command command);
  // A command of the host, offered beside the plug-ins' commands.
  void registerHostCommand(int32_t id, std::string name, std::string help,
                           std::function<bool(scene::Document* doc)> run);
  // Refuses registrations under these identifiers (a host policy; tests use it).
  void refuse(int32_t id);

  const Command* find(int32_t id) const;
  const Command* findByName(const std::string& name) const;
  std::vector<const Command*> all() const;
  // The commands plug-ins registered, without the host's own.
  std::vector<const Command*> fromPlugins() const;

  // Disposes of every command an owner registered, in reverse order of registration.
  void removeOwnedBy(const Plugin* owner);

 private:
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Command>> commands_;
  std::set<int32_t> refused_;
};

}  // namespace hexaform
