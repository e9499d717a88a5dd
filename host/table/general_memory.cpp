// General group: memory blocks for plug-ins and the assertion entry.
#include <unistd.h>

#include "../hosting/host.h"
#include "general.h"
#include "stores.h"

namespace hexaform::general_group {

// The plug-in's own line and file go to the allocator with the block, where MemoryFileGetData
// passes the host's.
void* Alloc(int64 size, Bool clear, int32 line, const char* file) {
  return Host::current().memory().alloc(size, clear != 0, line, file);
}

void Free(void* block) {
  // A block the allocator does not accept is reported as a host error; the plug-in itself gets no
  // answer.
  if (!Host::current().memory().free(block))
    Host::current().error("a plug-in freed a block the host never gave out");
}

Bool GetAllocSize(void* block, int64* size) {
  // A negative size means the block is unknown: the caller gets size 0 and false. A known block of
  // 0 bytes also gives size 0, but true, so only the answer tells them apart.
  int64 n = Host::current().memory().sizeOf(block);
  if (size) *size = n < 0 ? 0 : n;
  return n >= 0;
}

void Check(void* block) {
  Memory& memory = Host::current().memory();
  // HXF_CHECK_ALL_MEMORY is a marker and not a real block, so it must be compared before the
  // pointer is used as one.
  int damaged = block == HXF_CHECK_ALL_MEMORY ? memory.checkAll() : memory.check(block);
  Host::current().journal().record("memory-check",
                                   {{"all", block == HXF_CHECK_ALL_MEMORY}, {"damaged", damaged}});
  if (damaged) Host::current().error(std::to_string(damaged) + " damaged memory block(s)");
}

// Statistics keys: 1 live blocks, 2 live bytes, 3 peak bytes, 4 allocations so far.
void GetAllocatorStatistics(HxfContainerStore* stat, void*) {
  Memory& memory = Host::current().memory();
  Container& c = containerOf(stat);
  // The counts are stored as doubles, so a reader should fetch them as real numbers.
  c.set(1, {double(memory.liveBlocks())});
  c.set(2, {double(memory.liveBytes())});
  c.set(3, {double(memory.peakBytes())});
  c.set(4, {double(memory.allocations())});
}

int64 GetFreePhysicalMemoryEstimate() {
  // Available pages times bytes per page: 1000 pages of 4096 bytes give 4096000 bytes.
  return int64(sysconf(_SC_AVPHYS_PAGES)) * int64(sysconf(_SC_PAGESIZE));
}

void Assert(int32 line, const char* file) {
  std::string source = file ? file : "";
  Host::current().journal().record("assert", {{"file", source}, {"line", line}});
  // The failed check is only journaled and reported; control returns to the plug-in.
  Host::current().error("plug-in check failed at " + source + ":" + std::to_string(line));
}

}  // namespace hexaform::general_group
