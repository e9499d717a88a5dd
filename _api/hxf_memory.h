// Memory through the host: every block of the plug-in comes from the host allocator, except
// the alien blocks taken from the C runtime before the table is installed.
#ifndef HXF_MEMORY_H
#define HXF_MEMORY_H

#include <new>
#include <utility>

#include "hxf_boundary.h"

class BaseContainer;

// Becomes 1 once the first alien block exists.
extern int32 stdlib_mem_used;

void* operator new(size_t size, const std::nothrow_t&, int32 line, const char* file) noexcept;
void* operator new[](size_t size, const std::nothrow_t&, int32 line, const char* file) noexcept;
void* operator new(size_t size, const std::nothrow_t&, int32 line, const char* file,
                   Bool clear) noexcept;
void* operator new[](size_t size, const std::nothrow_t&, int32 line, const char* file,
                     Bool clear) noexcept;
void operator delete(void* p, const std::nothrow_t&, int32 line, const char* file) noexcept;
void operator delete[](void* p, const std::nothrow_t&, int32 line, const char* file) noexcept;
void operator delete(void* p, const std::nothrow_t&, int32 line, const char* file,
                     Bool clear) noexcept;
void operator delete[](void* p, const std::nothrow_t&, int32 line, const char* file,
                       Bool clear) noexcept;

void* GeBlockAllocL(int64 size, int32 line, const char* file);
#define GeBlockAlloc(size) GeBlockAllocL((size), __LINE__, __FILE__)
void _GeFree(void** p);
Bool IsAlienMem(void* p);
Bool GeGetAllocSize(void* p, int64* size);
void _GeCheck(void* p);
void _GeCheckAllMemory();
void GeGetAllocatorStatistics(BaseContainer& stat, void* allocator);
int64 GeMemGetFreePhysicalMemoryEstimate();

// Frees a raw block and empties the caller's pointer.
template <class T>
inline void GeFree(T*& p) {
  void* block = p;
  _GeFree(&block);
  p = nullptr;
}

// Object creation that reports failure as null, never by throwing.
template <class T, class... Args>
inline T* NewObj(Args&&... args) {
  return new (std::nothrow, __LINE__, __FILE__) T(std::forward<Args>(args)...);
}

// Destroys an object made by NewObj and empties the pointer.
template <class T>
inline void DeleteObj(T*& p) {
  delete p;
  p = nullptr;
}

#endif
