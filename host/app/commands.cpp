#include "commands.h"

#include "../table/stores.h"
#include "hxf_boundary.h"
#include "member_ref.h"

namespace hexaform {

namespace {
const CommandRecordLayout& layout() { return kCommandRecord; }

template <class T>
T readField(const std::vector<uint8_t>& record, int32_t offset) {
  T value;
  std::memcpy(&value, record.data() + offset, sizeof value);
  return value;
}

MemberRef entry(const std::vector<uint8_t>& record, int32_t offset) {
  return readMemberRef(record.data() + offset);
}

// A text a command answers by value. Like the plug-in's String it has a destructor, so the
// call returns it through memory the caller provides; the host's text in it is released here.
struct AnsweredText {
  HxfStringStore store{};
  ~AnsweredText() {
    if (store.impl) destroyText(&store);
  }
};
}  // namespace

void* Command::data() const { return readField<void*>(record, layout().data); }

bool Command::execute(HxfNode* doc) const {
  if (native) return native(doc);
  return callMember<Bool>(entry(record, layout().execute), data(), doc) != 0;
}

bool Command::executeSub(HxfNode* doc, int32_t subId) const {
  if (native) return native(doc);  // the host's own commands have no sub-menu
  return callMember<Bool>(entry(record, layout().executeSubId), data(), doc, int32(subId)) != 0;
}

std::optional<Container> Command::subMenu(HxfNode* doc) const {
  if (native) return std::nullopt;
  HxfContainerStore store;
  initContainer(&store, Container());
  // The plug-in's BaseContainer is its store alone: a reference to it is the store's address.
  const bool has =
      callMember<Bool>(entry(record, layout().getSubContainer), data(), doc, &store) != 0;
  std::optional<Container> menu;
  if (has) menu = containerOf(&store);
  destroyContainer(&store);
  return menu;
}

std::string Command::scriptName() const {
  if (native) return {};
  const AnsweredText name = callMember<AnsweredText>(entry(record, layout().getScriptName), data());
  return name.store.impl ? textToBytes(textOf(&name.store)) : std::string();
}

bool Command::message(int32_t type, void* message) const {
  if (native) return true;
  return callMember<Bool>(entry(record, layout().message), data(), int32(type), message) != 0;
}

int32_t Command::state(HxfNode* doc) const {
  if (native) return COMMAND_STATE_ENABLED;
  return callMember<int32>(entry(record, layout().getState), data(), doc);
}

bool Command::restoreLayout(void* token) const {
  if (native) return true;
  return callMember<Bool>(entry(record, layout().restoreLayout), data(), token) != 0;
}

void Command::destroy() const {
  if (!native) callMember<void>(entry(record, layout().destructor), data());
}

bool Commands::registerCommand(int32_t id, std::string name, const uint8_t* bytes, int32_t size,
                               const Plugin* owner) {
  auto command = std::make_unique<Command>();
  command->id = id;
  command->name = std::move(name);
  command->record.assign(bytes, bytes + size);
  command->owner = owner;
  std::memcpy(&command->info, bytes + layout().info, sizeof command->info);
  // The help text belongs to the plug-in; the menu keeps its own copy.
  if (auto* help = readField<const HxfStringStore*>(command->record, layout().help))
    command->help = textToBytes(textOf(help));

  std::unique_lock lock(mutex_);
  bool taken = refused_.count(id) > 0;
  for (const auto& c : commands_) taken = taken || c->id == id;
  if (taken) {
    lock.unlock();
    // The object was handed over with the record: dispose of it rather than leak it.
    command->destroy();
    return false;
  }
  commands_.push_back(std::move(command));
  return true;
}

void Commands::registerHostCommand(int32_t id, std::string name, std::string help,
                                   std::function<bool(HxfNode*)> run) {
  auto command = std::make_unique<Command>();
  command->id = id;
  command->name = std::move(name);
  command->help = std::move(help);
  command->info = 0;
  command->owner = nullptr;
  command->native = std::move(run);
  std::lock_guard lock(mutex_);
  commands_.push_back(std::move(command));
}

void Commands::refuse(int32_t id) {
  std::lock_guard lock(mutex_);
  refused_.insert(id);
}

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
    if (!c->native) list.push_back(c.get());
  return list;
}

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
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) (*it)->destroy();
}

}  // namespace hexaform
