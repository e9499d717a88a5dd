#include "command_record.h"

#include <cstring>
#include <memory>
#include <vector>

#include "../hosting/host.h"
#include "member_ref.h"
#include "stores.h"

namespace hexaform {

namespace {

using Record = std::shared_ptr<const std::vector<uint8_t>>;

template <class T>
T readField(const Record& record, int32_t offset) {
  T value;
  std::memcpy(&value, record->data() + offset, sizeof value);
  return value;
}

// Calls the record's member `offset` on the command's data object.
template <class Result, class... Args>
Result callEntry(const Record& record, int32_t offset, Args... args) {
  return callMember<Result>(readMemberRef(record->data() + offset),
                            readField<void*>(record, kCommandRecord.data), args...);
}

HxfNode* handleOf(scene::Document* doc) { return Host::current().nodes().handle(doc); }

// A text a command answers by value. Like the plug-in's String it has a destructor, so the
// call returns it through memory the caller provides; the host's text in it is released here.
struct AnsweredText {
  HxfStringStore store{};
  ~AnsweredText() {
    if (store.impl) destroyText(&store);
  }
};

std::optional<Container> subMenuOf(const Record& record, scene::Document* doc) {
  HxfContainerStore store;
  initContainer(&store, Container());
  // The plug-in's BaseContainer is its store alone: a reference to it is the store's address.
  const bool has =
      callEntry<Bool>(record, kCommandRecord.getSubContainer, handleOf(doc), &store) != 0;
  std::optional<Container> menu;
  if (has) menu = containerOf(&store);
  destroyContainer(&store);
  return menu;
}

Command::Entries entriesOf(const Record& record) {
  const CommandRecordLayout& at = kCommandRecord;
  return {
      .execute =
          [record, at](scene::Document* doc) {
            return callEntry<Bool>(record, at.execute, handleOf(doc)) != 0;
          },
      .executeSub =
          [record, at](scene::Document* doc, int32_t subId) {
            return callEntry<Bool>(record, at.executeSubId, handleOf(doc), int32(subId)) != 0;
          },
      .state = [record, at](scene::Document* doc) -> int32_t {
        return callEntry<int32>(record, at.getState, handleOf(doc));
      },
      .subMenu = [record](scene::Document* doc) { return subMenuOf(record, doc); },
      .restoreLayout =
          [record, at](void* layout) {
            return callEntry<Bool>(record, at.restoreLayout, layout) != 0;
          },
      .scriptName =
          [record, at] {
            const AnsweredText name = callEntry<AnsweredText>(record, at.getScriptName);
            return name.store.impl ? textToBytes(textOf(&name.store)) : std::string();
          },
      .message =
          [record, at](int32_t type, void* data) {
            return callEntry<Bool>(record, at.message, int32(type), data) != 0;
          },
      .destroy = [record, at] { callEntry<void>(record, at.destructor); },
  };
}

}  // namespace

Command commandOfRecord(int32_t id, std::string name, const uint8_t* bytes, const Plugin* owner) {
  auto record = std::make_shared<const std::vector<uint8_t>>(bytes, bytes + kCommandRecord.size);
  Command command;
  command.id = id;
  command.name = std::move(name);
  command.owner = owner;
  command.info = readField<int32_t>(record, kCommandRecord.info);
  // The help text belongs to the plug-in; the menu keeps its own copy.
  if (auto* help = readField<const HxfStringStore*>(record, kCommandRecord.help))
    command.help = textToBytes(textOf(help));
  command.record = record;
  command.entries = entriesOf(record);
  return command;
}

}  // namespace hexaform
