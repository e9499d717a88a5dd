// Host messages from plug-ins. The command message runs and queries the commands of the host
// and of plug-ins by identifier; its requests are named by the message container's identifier.
#pragma once

#include <cstdint>

namespace hexaform {

class Host;
struct Container;
class Variant;

enum : int32_t {
  kCommandMessage = 0x434D6369,  // 'CMci'
  kRunCommand = 200000023,
  kRunCommandSub = 300001036,
  kIsCommandChecked = 300000115,
  kIsCommandEnabled = 200000035,
  kCommandName = 200000033,
  kCommandHelp = 200000234,
  kMachineFeatures = 1733248844,
};

// A command's state shows it checked with this flag beside the enabled one.
constexpr int32_t kCommandStateChecked = 0x20000000;

// Answers a host message; false when the host does not know the message or its request.
bool dispatchCoreMessage(Host& host, int32_t id, const Container& message, Variant& answer);

}  // namespace hexaform
