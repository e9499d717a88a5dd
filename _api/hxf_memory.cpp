/*
 * Replaces the global new and delete so that a plug-in's objects live in the host's memory.
 * Allocate picks the source: the C runtime while t_HXFOS is still null, the host afterwards.
 * Blocks from the C runtime carry a marker word, and a plain delete goes through Release, which
 * uses it to return each block to where it came from. The remaining functions hand blocks and
 * memory queries directly to the host.
 */
#include "hxf_memory.h"

#include <stdlib.h>
#include <string.h>

#include "hxf_container.h"
#include "hxf_os.h"

// Becomes 1 with the first block from the C runtime. While it is 0, Release never looks for a
// marker and sends blocks straight to the host.
int32 stdlib_mem_used = 0;

namespace {

const uint64 kAlienMarker = ~uint64(0);
const size_t kMarkerSize = sizeof(uint64);

// Before the table exists (static construction) blocks come from the C runtime, with a
// marker word in front so that a later delete can send them back there.
void* AlienAlloc(size_t size, bool clear) {
  // An empty request counts as one byte, so it takes 1 + 8 = 9 bytes; a request for 24 takes 32.
  // The caller's pointer lies 8 bytes past raw.
  size_t total = (size == 0 ? 1 : size) + kMarkerSize;
  void* raw = clear ? calloc(1, total) : malloc(total);
  if (!raw) return nullptr;
  memcpy(raw, &kAlienMarker, kMarkerSize);
  stdlib_mem_used = 1;
  return static_cast<char*>(raw) + kMarkerSize;
}

bool HasAlienMarker(void* p) {
  uint64 word;
  // Reads the 8 bytes in front of p, so p must be the start of a block, not null or a pointer into
  // its middle.
  memcpy(&word, static_cast<char*>(p) - kMarkerSize, kMarkerSize);
  return word == kAlienMarker;
}

void* Allocate(size_t size, bool clear, int32 line, const char* file) {
  if (!t_HXFOS) return AlienAlloc(size, clear);
  // Size 0 becomes 1, so an empty new still asks the host for a real block.
  return t_HXFOS->general->Alloc(size == 0 ? 1 : int64(size), clear, line, file);
}

void Release(void* p) {
  // Must come first, as the marker test would read in front of a null pointer.
  if (!p) return;
  if (stdlib_mem_used && HasAlienMarker(p)) {
    // free needs the address that malloc or calloc gave, which is the marker's, not p.
    free(static_cast<char*>(p) - kMarkerSize);
    return;
  }
  t_HXFOS->general->Free(p);
}

void ReleaseToHost(void* p) { t_HXFOS->general->Free(p); }

}  // namespace

// Memory from new arrives zeroed here; only the forms with a clear argument let the caller turn
// that off.
void* operator new(size_t size) { return Allocate(size, true, 0, nullptr); }
void* operator new[](size_t size) { return Allocate(size, true, 0, nullptr); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, true, 0, nullptr);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, true, 0, nullptr);
}
void* operator new(size_t size, const std::nothrow_t&, int32 line, const char* file) noexcept {
  return Allocate(size, true, line, file);
}
void* operator new[](size_t size, const std::nothrow_t&, int32 line, const char* file) noexcept {
  return Allocate(size, true, line, file);
}
void* operator new(size_t size, const std::nothrow_t&, int32 line, const char* file,
                   Bool clear) noexcept {
  return Allocate(size, clear != 0, line, file);
}
void* operator new[](size_t size, const std::nothrow_t&, int32 line, const char* file,
                     Bool clear) noexcept {
  return Allocate(size, clear != 0, line, file);
}

void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { ReleaseToHost(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { ReleaseToHost(p); }
void operator delete(void* p, const std::nothrow_t&, int32, const char*) noexcept {
  ReleaseToHost(p);
}
void operator delete[](void* p, const std::nothrow_t&, int32, const char*) noexcept {
  ReleaseToHost(p);
}
void operator delete(void* p, const std::nothrow_t&, int32, const char*, Bool) noexcept {
  ReleaseToHost(p);
}
void operator delete[](void* p, const std::nothrow_t&, int32, const char*, Bool) noexcept {
  ReleaseToHost(p);
}

// Cleared like new, but the size goes to the host unchanged, even when it is 0.
void* GeBlockAllocL(int64 size, int32 line, const char* file) {
  return t_HXFOS->general->Alloc(size, true, line, file);
}

// Takes the address of the caller's pointer to clear it, so a second call on the same variable
// frees nothing.
void _GeFree(void** p) {
  if (*p) t_HXFOS->general->Free(*p);
  *p = nullptr;
}

Bool IsAlienMem(void* p) { return p && HasAlienMarker(p); }

Bool GeGetAllocSize(void* p, int64* size) { return t_HXFOS->general->GetAllocSize(p, size); }

void _GeCheck(void* p) {
  if (p) t_HXFOS->general->Check(p);
}

// The same Check entry serves both cases: a special value in place of a block asks for all memory.
void _GeCheckAllMemory() { t_HXFOS->general->Check(HXF_CHECK_ALL_MEMORY); }

void GeGetAllocatorStatistics(BaseContainer& stat, void* allocator) {
  t_HXFOS->general->GetAllocatorStatistics(stat.Store(), allocator);
}

int64 GeMemGetFreePhysicalMemoryEstimate() {
  return t_HXFOS->general->GetFreePhysicalMemoryEstimate();
}
