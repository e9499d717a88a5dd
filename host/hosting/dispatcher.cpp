/*
 * Answers the command message that plug-ins send to the host. The container's identifier names the
 * request and is also the key under which the command's ID is stored, so one lookup serves them
 * all. Requests either run a command or fill the answer; any other message or request returns
 * false.
 */
#include "dispatcher.h"

#include <thread>

#include "host.h"
#include "hxf_boundary.h"

namespace hexaform {

namespace {

const Command* commandNamed(Host& host, const Container& message, int32_t key) {
  const Variant* id = message.find(key);
  return id && id->asLong() ? host.commands().find(*id->asLong()) : nullptr;
}

bool runCommand(Host& host, const Container& message) {
  const Command* command = commandNamed(host, message, COMMAND_RUN);
  const Variant* sub = message.find(COMMAND_RUN_SUB);
  // A missing or non-integer sub-ID becomes 0, which runs the command itself rather than an entry
  // of its sub-menu.
  int32_t subId = sub ? sub->asLong().value_or(0) : 0;
  if (command)
    host.runCommand(*command, Host::Caller::Plugin, subId);
  else
    host.journal().record("call-command",
                          {{"id", -1}, {"sub", subId}, {"found", false}, {"result", false}});
  // Tells whether the command was found, not whether it succeeded; its result goes to the journal.
  return command != nullptr;
}

Container machineFeatures() {
  Container features;
  features.id = MACHINE_FEATURES;
  features.set(1, Variant(int32_t(std::thread::hardware_concurrency())));
  features.set(2, Variant(Text(U"x86_64")));
  return features;
}

}  // namespace

bool dispatchCoreMessage(Host& host, int32_t id, const Container& message, Variant& answer) {
  if (id != COMMAND_MESSAGE) return false;
  const int32_t state = [&] {
    const Command* c = commandNamed(host, message, message.id);
    // An unknown command has state 0 and so answers as neither checked nor enabled.
    return c ? c->state(host.documents().active()) : 0;
  }();
  switch (message.id) {
    case COMMAND_RUN:
      return runCommand(host, message);
    case COMMAND_CHECKED:
      answer = Variant(int32_t((state & COMMAND_STATE_CHECKED) != 0));
      return true;
    case COMMAND_ENABLED:
      answer = Variant(int32_t((state & COMMAND_STATE_ENABLED) != 0));
      return true;
    case COMMAND_NAME:
    case COMMAND_HELP: {
      const Command* c = commandNamed(host, message, message.id);
      std::string text = c ? (message.id == COMMAND_NAME ? c->name : c->help) : "";
      answer = Variant(textFromBytes(text));
      return true;
    }
    case MACHINE_FEATURES:
      answer = Variant(machineFeatures());
      return true;
    default:
      return false;
  }
}

}  // namespace hexaform
