/*
 * Answers the command message. The container's id names the request, and for a command request the
 * value stored under that same id is the command's identifier. dispatchCoreMessage looks the
 * command up in the registry and runs it, reads its state flags or gives its texts; one further
 * request describes the machine. A message or request without a case here gets false.
 */
#include "dispatcher.h"

#include <thread>

#include "../../_api/hxf_boundary.h"
#include "host.h"

namespace hexaform {

namespace {

// Null covers a missing key, a value that gives no number and an identifier with no command, so
// callers need a single check.
const Command* commandNamed(Host& host, const Container& message, int32_t key) {
  const Variant* id = message.find(key);
  return id && id->asLong() ? host.commands().find(*id->asLong()) : nullptr;
}

bool runCommand(Host& host, const Container& message) {
  const Command* command = commandNamed(host, message, kRunCommand);
  const Variant* sub = message.find(kRunCommandSub);
  int32_t subId = sub ? sub->asLong().value_or(0) : 0;
  bool done = command && command->execute(host.activeDocument());
  host.journal().record("call-command", {{"id", command ? command->id : -1},
                                         {"sub", subId},
                                         {"found", command != nullptr},
                                         {"result", done}});
  // A run that fails still counts as answered: this says only that the command was found, while
  // its result goes to the journal.
  return command != nullptr;
}

Container machineFeatures() {
  Container features;
  features.id = kMachineFeatures;
  features.set(1, Variant(int32_t(std::thread::hardware_concurrency())));
  features.set(2, Variant(Text(U"x86_64")));
  return features;
}

}  // namespace

bool dispatchCoreMessage(Host& host, int32_t id, const Container& message, Variant& answer) {
  if (id != kCommandMessage) return false;
  // Without a command the state is 0, so both state requests then answer 0.
  const int32_t state = [&] {
    const Command* c = commandNamed(host, message, message.id);
    return c ? c->state(host.activeDocument()) : 0;
  }();
  switch (message.id) {
    case kRunCommand:
      return runCommand(host, message);
    case kIsCommandChecked:
      answer = Variant(int32_t((state & kCommandStateChecked) != 0));
      return true;
    case kIsCommandEnabled:
      answer = Variant(int32_t((state & COMMAND_STATE_ENABLED) != 0));
      return true;
    case kCommandName:
    case kCommandHelp: {
      const Command* c = commandNamed(host, message, message.id);
      std::string text = c ? (message.id == kCommandName ? c->name : c->help) : "";
      answer = Variant(textFromBytes(text));
      return true;
    }
    case kMachineFeatures:
      answer = Variant(machineFeatures());
      return true;
    default:
      return false;
  }
}

}  // namespace hexaform
