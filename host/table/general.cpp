// General group: memory, the assertion entry, the registry and plug-in registration.
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <thread>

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

namespace {
std::string bytesOf(const HxfStringStore* text) { return text ? textToBytes(textOf(text)) : ""; }
}  // namespace

void StatusSetText(const HxfStringStore* text) { Host::current().console().setStatusText(bytesOf(text)); }
void StatusSetBar(int32 percent) { Host::current().console().setStatusBar(percent); }
void StatusSetSpin() { Host::current().console().setStatusSpin(); }
void StatusClear() { Host::current().console().clearStatus(); }
void Print(const HxfStringStore* text) { Host::current().console().print(bytesOf(text)); }
void PrintNoCR(const HxfStringStore* text) {
  Host::current().console().printNoLineEnd(bytesOf(text));
}

void DebugOut(const char* format, ...) {
  if (!format) return;
  char buffer[2048];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  Host::current().console().debug(n < 0 ? "" : buffer);
}

int32 OutString(const HxfStringStore* text, int32 style) {
  return Host::current().messageBoxes().show(bytesOf(text), style);
}

void EventAdd(int32 flags) { Host::current().journal().record("event", {{"flags", flags}}); }

void SpecialEventAdd(int32 id, uint64 p1, uint64 p2) {
  Host::current().journal().record("special-event", {{"id", id}, {"p1", p1}, {"p2", p2}});
}

Bool GetInputEvent(int32 device, HxfContainerStore* event, void*) {
  int32_t code;
  if (!event || !Host::current().input().nextKey(device, code)) return false;
  Container& c = containerOf(event);
  c.id = device;
  c.set(kInputChannel, {code});
  return true;
}

Bool GetInputState(int32 device, int32 channel, HxfContainerStore* state, void*) {
  if (!state || device != kDeviceKeyboard) return false;
  Container& c = containerOf(state);
  c.id = device;
  c.set(kInputChannel, {channel});
  c.set(channel, {int32_t(Host::current().input().isDown(device, channel))});
  return true;
}

Bool IsMainThread() { return Host::current().isMainThread(); }

void Sleep(int32 ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void GetWorldContainer(HxfContainerStore* result) {
  *result = {new Container(Host::current().world()), nullptr};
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
