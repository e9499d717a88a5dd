// General group: the registry and plug-in registration.
#include "../hosting/host.h"
#include "command_record.h"
#include "general.h"
#include "general_values.h"
#include "stores.h"

namespace hexaform::general_group {
Bool RegistryAdd(int32 id, int32 type, void* data) {
  return Host::current().registry().add(id, type, data);
}

HxfRegistry* RegistryFind(int32 id, int32 type) {
  auto* record = Host::current().registry().find(id, type);
  // The handle is the record's own address under an opaque type; RegistryGetData casts it back. A
  // record that was not found gives null, which RegistryGetData accepts.
  return reinterpret_cast<HxfRegistry*>(const_cast<RegistryRecord*>(record));
}

void* RegistryGetData(HxfRegistry* record) {
  return record ? reinterpret_cast<RegistryRecord*>(record)->data : nullptr;
}

Bool RegisterPlugin(int32 apiLevel, int32 type, int32 id, const HxfStringStore* name, void* record,
                    int32 size) {
  Host& host = Host::current();
  std::string text = bytesOf(name);
  bool accepted = apiLevel >= HOST_API_LEVEL && type == PLUGINTYPE_COMMAND && record &&
                  size == kCommandRecord.size &&
                  host.commands().registerCommand(
                      commandOfRecord(id, text, static_cast<uint8_t*>(record), host.calling()));
  host.journal().record("register",
                        {{"id", id}, {"name", text}, {"type", type}, {"accepted", accepted}});
  return accepted;
}

Bool RegisterDescription(int32 id, const HxfStringStore* name, HxfLocalResource* res) {
  Host& host = Host::current();
  std::string text = bytesOf(name);
  // The set the description's strings come from, by its folder ("" for none the host knows).
  const auto* set = reinterpret_cast<const ResourceSet*>(res);
  // isLive has to come first: the folder is read only from a set the host still holds.
  const std::string folder = host.resources().isLive(set) ? set->folder.string() : "";
  host.journal().record("register-description", {{"id", id}, {"name", text}, {"resource", folder}});
  // Only an empty name is refused; an unknown resource set does not change the answer.
  return !text.empty();
}

}  // namespace hexaform::general_group
