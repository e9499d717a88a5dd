// The command registry behind the host's menu: what plug-ins registered, reached through the
// member references of their records.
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

struct HxfNode;

namespace hexaform {

class Plugin;

struct Command {
  int32_t id;
  std::string name;
  std::string help;
  int32_t info;
  std::vector<uint8_t> record;
  const Plugin* owner;
  // A command of the host itself runs this instead of a plug-in's record.
  std::function<bool(HxfNode* doc)> native;

  void* data() const;
  bool execute(HxfNode* doc) const;
  // Runs the entry `subId` of the command's sub-menu.
  bool executeSub(HxfNode* doc, int32_t subId) const;
  int32_t state(HxfNode* doc) const;
  // The command's sub-menu: entry identifiers to their texts; none when it has no sub-menu.
  std::optional<Container> subMenu(HxfNode* doc) const;
  bool restoreLayout(void* layout) const;
  // The name scripts call the command by; empty when it has none.
  std::string scriptName() const;
  // Hands the command a message of the host; its answer.
  bool message(int32_t type, void* data) const;
  // Hands the data object back to its plug-in for disposal.
  void destroy() const;
};

class Commands {
 public:
  // Takes a registration; false (and the data object disposed of) when the host refuses it.
  bool registerCommand(int32_t id, std::string name, const uint8_t* record, int32_t size,
                       const Plugin* owner);
  // A command of the host, offered beside the plug-ins' commands.
  void registerHostCommand(int32_t id, std::string name, std::string help,
                           std::function<bool(HxfNode* doc)> run);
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
