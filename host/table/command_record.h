// A plug-in's command as the registry keeps it: the entries of its registration record,
// called through the record's member references with the plug-in's handles and stores.
#pragma once

#include <cstdint>
#include <string>

#include "../app/commands.h"

namespace hexaform {

// `record` holds `kCommandRecord.size` bytes; the command takes its own copy.
Command commandOfRecord(int32_t id, std::string name, const uint8_t* record, const Plugin* owner);

}  // namespace hexaform
