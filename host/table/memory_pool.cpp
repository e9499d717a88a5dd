// Memory-pool group: pools owned by the plug-in that made them.
#include "../app/pool.h"
#include "../hosting/host.h"
#include "groups.h"

namespace hexaform {

namespace memory_pool_group {

namespace {
Pool* poolOf(HxfPool* p) { return reinterpret_cast<Pool*>(p); }
}  // namespace

HxfPool* Alloc(int64 blocksize) {
  // Journaled before the pool is made, so an attempt that runs out of memory is recorded too;
  // nothrow new then gives null instead of throwing.
  Host::current().journal().record("pool-alloc", {{"blocksize", blocksize}});
  return reinterpret_cast<HxfPool*>(new (std::nothrow) Pool(blocksize));
}
void Free(HxfPool* pool) { delete poolOf(pool); }
void* MemAlloc(HxfPool* pool, int64 size, Bool clear) { return poolOf(pool)->alloc(size, clear); }
// The caller passes the block's size here, while MemFreeS takes none. Blocks from MemAlloc
// therefore go back through MemFree, and blocks from MemAllocS through MemFreeS, to the pool they
// came from.
void MemFree(HxfPool* pool, void* block, int64 size) { poolOf(pool)->release(block, size); }
void* MemAllocS(HxfPool* pool, int64 size, Bool clear) {
  return poolOf(pool)->allocSized(size, clear);
}
void MemFreeS(HxfPool* pool, void* block) { poolOf(pool)->releaseSized(block); }

}  // namespace memory_pool_group

template <>
const HxfMemoryPoolGroup* hostGroup<HxfMemoryPoolGroup>() {
  static const HxfMemoryPoolGroup filled = [] {
    HxfMemoryPoolGroup group{};
#define HXF_GROUP_NS memory_pool_group
#define HXF_GROUP_LIST "hxf_table/memory_pool.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
