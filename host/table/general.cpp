// General group: memory, the assertion entry, the registry and plug-in registration.
#include <unistd.h>

#include "../app/host.h"
#include "groups.h"
#include "stores.h"

namespace hexaform {

namespace general_group {

void* Alloc(int64 size, Bool clear, int32 line, const char* file) {
  return Host::current().memory().alloc(size, clear != 0, line, file);
}

void Free(void* block) {
  if (!Host::current().memory().free(block))
    Host::current().error("a plug-in freed a block the host never gave out");
}

Bool GetAllocSize(void* block, int64* size) {
  int64 n = Host::current().memory().sizeOf(block);
  if (size) *size = n < 0 ? 0 : n;
  return n >= 0;
}

void Check(void* block) {
  Memory& memory = Host::current().memory();
  int damaged = block == HXF_CHECK_ALL_MEMORY ? memory.checkAll() : memory.check(block);
  Host::current().journal().record("memory-check",
                                   {{"all", block == HXF_CHECK_ALL_MEMORY}, {"damaged", damaged}});
  if (damaged) Host::current().error(std::to_string(damaged) + " damaged memory block(s)");
}

// Statistics keys: 1 live blocks, 2 live bytes, 3 peak bytes, 4 allocations so far.
void GetAllocatorStatistics(HxfContainerStore* stat, void*) {
  Memory& memory = Host::current().memory();
  Container& c = containerOf(stat);
  c.set(1, {double(memory.liveBlocks())});
  c.set(2, {double(memory.liveBytes())});
  c.set(3, {double(memory.peakBytes())});
  c.set(4, {double(memory.allocations())});
}

int64 GetFreePhysicalMemoryEstimate() {
  return int64(sysconf(_SC_AVPHYS_PAGES)) * int64(sysconf(_SC_PAGESIZE));
}

void Assert(int32 line, const char* file) {
  std::string source = file ? file : "";
  Host::current().journal().record("assert", {{"file", source}, {"line", line}});
  Host::current().error("plug-in check failed at " + source + ":" + std::to_string(line));
}

Bool RegistryAdd(int32 id, int32 type, void* data) {
  return Host::current().registry().add(id, type, data);
}

HxfRegistry* RegistryFind(int32 id, int32 type) {
  auto* record = Host::current().registry().find(id, type);
  return reinterpret_cast<HxfRegistry*>(const_cast<RegistryRecord*>(record));
}

void* RegistryGetData(HxfRegistry* record) {
  return record ? reinterpret_cast<RegistryRecord*>(record)->data : nullptr;
}

Bool RegisterPlugin(int32 apiLevel, int32 type, int32 id, const HxfStringStore* name,
                    void* record, int32 size) {
  Host& host = Host::current();
  std::string text = name ? textToBytes(textOf(name)) : "";
  bool accepted = apiLevel >= HOST_API_LEVEL && type == PLUGINTYPE_COMMAND && record &&
                  size == kCommandRecord.size &&
                  host.commands().registerCommand(id, text, static_cast<uint8_t*>(record), size,
                                                  host.calling());
  host.journal().record("register", {{"id", id}, {"name", text}, {"type", type},
                                     {"accepted", accepted}});
  return accepted;
}

}  // namespace general_group

const HxfGeneralGroup& generalGroup() {
  static const HxfGeneralGroup filled = [] {
    HxfGeneralGroup group{};
#define HXF_GROUP_NS general_group
#define HXF_GROUP_LIST "../../_api/table/general.inc"
#include "fill_group.inc"
    return group;
  }();
  return filled;
}

}  // namespace hexaform
