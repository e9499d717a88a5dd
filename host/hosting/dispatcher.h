// Host messages from plug-ins. The command message runs and queries the commands of the host
// and of plug-ins by identifier; its requests are named by the message container's identifier.
#pragma once

#include <cstdint>

#include "hxf_general_codes.h"

namespace hexaform {

class Host;
struct Container;
class Variant;

// Answers a host message; false when the host does not know the message or its request.
bool dispatchCoreMessage(Host& host, int32_t id, const Container& message, Variant& answer);

}  // namespace hexaform
