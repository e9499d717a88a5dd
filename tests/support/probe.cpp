// A test plug-in made of the layer's memory, pool and library modules, with a C face so that
// tests can drive those routes inside a loaded library, as the plug-in runs them.
#include "hxf_general.h"
#include "hxf_library.h"
#include "hxf_memory.h"
#include "hxf_os.h"
#include "hxf_pmain.h"
#include "hxf_pool.h"

// C linkage keeps the plain name that dlsym looks up, and default visibility exports it even when
// the library is built with hidden symbols.
#define PROBE extern "C" __attribute__((visibility("default")))

#ifdef PROBE_EARLY_BLOCKS
// Static construction runs before any table exists: these come from the C runtime.
static void* early_block = ::operator new(32);
// A request for zero bytes must still give a pointer that is not null.
static void* early_empty = ::operator new(0);
#else
// Without the macro the two pointers are null, so the functions that return them exist in either
// build.
static void* early_block = nullptr;
static void* early_empty = nullptr;
#endif

// ProbeTest calls this in its constructor, so that its tests start with the host's table in place.
PROBE int32 probe_init(void* table) { return InitOS(table); }
PROBE void* probe_early_block() { return early_block; }
PROBE void* probe_early_empty() { return early_empty; }
PROBE int32 probe_stdlib_mem_used() { return stdlib_mem_used; }

PROBE void* probe_new(size_t size) { return ::operator new(size); }
PROBE void* probe_new_array(size_t size) { return ::operator new[](size); }
PROBE void* probe_new_nothrow(size_t size) { return ::operator new(size, std::nothrow); }
// Passes a line and file of the caller's choosing, so a test can recognise them later.
PROBE void* probe_new_at(size_t size, int32 line, const char* file, Bool clear) {
  return ::operator new(size, std::nothrow, line, file, clear);
}
PROBE void probe_delete(void* p) { ::operator delete(p); }
PROBE void probe_delete_array(void* p) { ::operator delete[](p); }
PROBE void probe_delete_nothrow(void* p) { ::operator delete(p, std::nothrow); }

PROBE void* probe_block_alloc(int64 size) { return GeBlockAlloc(size); }
PROBE void probe_ge_free(void** p) { _GeFree(p); }
PROBE Bool probe_is_alien(void* p) { return IsAlienMem(p); }
PROBE Bool probe_alloc_size(void* p, int64* size) { return GeGetAllocSize(p, size); }
PROBE void probe_check(void* p) { _GeCheck(p); }
PROBE void probe_check_all() { _GeCheckAllMemory(); }

PROBE void* probe_pool_alloc_default() { return MemoryPool::Alloc(); }
// Returns the local pointer as it stands after Free, to show whether the call reset it. Compare it
// with null, but do not use it as a pool.
PROBE void* probe_pool_free(void* pool) {
  auto* p = static_cast<MemoryPool*>(pool);
  MemoryPool::Free(p);
  return p;
}

// The cache slot belongs to the caller, so a test can look into it between calls.
PROBE HXFLibrary* probe_check_lib(int32 id, int64 size, HXFLibrary** cache) {
  return CheckLib(id, size, cache);
}
PROBE Bool probe_install_lib(int32 id, HXFLibrary* lib, int32 version, int32 size) {
  return InstallLibrary(id, lib, version, size);
}

PROBE Bool probe_question(const char* text) { return QuestionDialog(String(text)); }
PROBE void probe_message(const char* text) { MessageDialog(String(text)); }
// The text goes in as an argument, so a percent sign in it is not read as a format.
PROBE void probe_debug_out(const char* text) { GeDebugOut("%s", text); }
PROBE void probe_debug_out_string(const char* text) { GeDebugOut(String(text)); }
