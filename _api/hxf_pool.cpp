/*
 * Forwards pool creation, allocation and release to the host's memory pool table. A MemoryPool
 * pointer is the host's pool pointer under another type, so H only casts it back.
 */
#include "hxf_pool.h"

#include "hxf_os.h"

namespace {
HxfPool* H(MemoryPool* p) { return reinterpret_cast<HxfPool*>(p); }
}  // namespace

MemoryPool* MemoryPool::Alloc(int64 blocksize) {
  return reinterpret_cast<MemoryPool*>(t_HXFOS->memoryPool->Alloc(blocksize));
}

// Clears the caller's pointer, so a second Free through the same variable does nothing.
void MemoryPool::Free(MemoryPool*& pool) {
  if (pool) t_HXFOS->memoryPool->Free(H(pool));
  pool = nullptr;
}

void* MemoryPool::MemAlloc(int64 size, Bool clear) {
  return t_HXFOS->memoryPool->MemAlloc(H(this), size, clear);
}
void MemoryPool::MemFree(void* p, int64 size) { t_HXFOS->memoryPool->MemFree(H(this), p, size); }
void* MemoryPool::MemAllocS(int64 size, Bool clear) {
  return t_HXFOS->memoryPool->MemAllocS(H(this), size, clear);
}
void MemoryPool::MemFreeS(void* p) { t_HXFOS->memoryPool->MemFreeS(H(this), p); }
