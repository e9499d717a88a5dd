/*
 * Keeps the commands of plug-ins and host in one list in order of registration, and routes each
 * call on a command to the function stored for it, with a default where that is empty. Callers
 * look a command up in the registry, then call it through the pointer they got. One mutex guards
 * the list and the refused identifiers, but it is held for bookkeeping alone: a command's
 * functions run after it is released.
 */
#include "commands.h"

#include "hxf_general_codes.h"

namespace hexaform {

// Unlike the other entries, this one has no fallback: calling an empty std::function throws
// std::bad_function_call, so each command needs it set.
bool Command::execute(scene::Document* doc) const { return entries.execute(doc); }

bool Command::executeSub(scene::Document* doc, int32_t subId) const {
  // Without a sub-menu handler the whole command runs and subId is dropped.
  return entries.executeSub ? entries.executeSub(doc, subId) : execute(doc);
}

int32_t Command::state(scene::Document* doc) const {
  return entries.state ? entries.state(doc) : COMMAND_STATE_ENABLED;
}

std::optional<Container> Command::subMenu(scene::Document* doc) const {
  return entries.subMenu ? entries.subMenu(doc) : std::nullopt;
}

bool Command::restoreLayout(void* layout) const {
  return !entries.restoreLayout || entries.restoreLayout(layout);
}

std::string Command::scriptName() const {
  return entries.scriptName ? entries.scriptName() : std::string();
}

bool Command::message(int32_t type, void* data) const {
  return !entries.message || entries.message(type, data);
}

// No destructor calls this; a Command that is simply dropped leaves its destroy entry unrun.
void Command::destroy() const {
  if (entries.destroy) entries.destroy();
}

bool Commands::registerCommand(Command offered) {
  auto command = std::make_unique<Command>(std::move(offered));
  command->fromPlugin = true;
  std::unique_lock lock(mutex_);
  bool taken = refused_.count(command->id) > 0;
  // Identifiers are compared with the host's commands too, so a plug-in cannot take one of theirs.
  for (const auto& c : commands_) taken = taken || c->id == command->id;
  if (taken) {
    // destroy() runs foreign code; if that called back into the registry with the lock held, the
    // non-recursive mutex would deadlock.
    lock.unlock();
    // The object was handed over with the record: dispose of it rather than leak it.
    command->destroy();
    return false;
  }
  commands_.push_back(std::move(command));
  return true;
}

void Commands::registerHostCommand(int32_t id, std::string name, std::string help,
                                   std::function<bool(scene::Document*)> run) {
  auto command = std::make_unique<Command>();
  command->id = id;
  command->name = std::move(name);
  command->help = std::move(help);
  command->entries.execute = std::move(run);
  std::lock_guard lock(mutex_);
  commands_.push_back(std::move(command));
}

// Affects later registrations; a command already in the list stays there.
void Commands::refuse(int32_t id) {
  std::lock_guard lock(mutex_);
  refused_.insert(id);
}

// The pointer outlives the lock because the list holds unique_ptrs: growth moves those, not the
// commands. It dangles once removeOwnedBy() drops the command.
const Command* Commands::find(int32_t id) const {
  std::lock_guard lock(mutex_);
  for (const auto& c : commands_)
    if (c->id == id) return c.get();
  return nullptr;
}

const Command* Commands::findByName(const std::string& name) const {
  std::lock_guard lock(mutex_);
  for (const auto& c : commands_)
    if (c->name == name) return c.get();
  return nullptr;
}

std::vector<const Command*> Commands::all() const {
  std::lock_guard lock(mutex_);
  std::vector<const Command*> list;
  for (const auto& c : commands_) list.push_back(c.get());
  return list;
}

std::vector<const Command*> Commands::fromPlugins() const {
  std::lock_guard lock(mutex_);
  std::vector<const Command*> list;
  for (const auto& c : commands_)
    if (c->fromPlugin) list.push_back(c.get());
  return list;
}

// Host commands keep a null owner, so a null argument would match and remove them.
void Commands::removeOwnedBy(const Plugin* owner) {
  std::vector<std::unique_ptr<Command>> removed;
  {
    std::lock_guard lock(mutex_);
    for (auto it = commands_.begin(); it != commands_.end();) {
      if ((*it)->owner == owner) {
        removed.push_back(std::move(*it));
        it = commands_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Commands registered as A, B, C are destroyed as C, B, A, after the lock is released.
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) (*it)->destroy();
}

}  // namespace hexaform
