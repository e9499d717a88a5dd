// MemoryPool: an opaque host pool of small blocks.
#ifndef HXF_POOL_H
#define HXF_POOL_H

#include "hxf_boundary.h"

// Instances exist only as pointers obtained from Alloc; the deleted constructors keep code from
// building or copying one.
class MemoryPool {
 public:
  static MemoryPool* Alloc(int64 blocksize);
  // The default block size is 0x80000, which is 524288.
  static MemoryPool* Alloc() { return Alloc(0x80000); }
  static void Free(MemoryPool*& pool);

  void* MemAlloc(int64 size, Bool clear);
  // Takes the size along with the address, whereas MemFreeS needs the address alone.
  void MemFree(void* p, int64 size);
  void* MemAllocS(int64 size, Bool clear);
  void MemFreeS(void* p);

  MemoryPool() = delete;
  MemoryPool(const MemoryPool&) = delete;
};

#endif
