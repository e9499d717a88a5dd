/*
 * Finds and publishes libraries through the host's registry, where a record leads to its data
 * pointer.
 */
#include "hxf_library.h"

#include "hxf_os.h"

void* Registry::GetData() {
  return t_HXFOS->general->RegistryGetData(reinterpret_cast<HxfRegistry*>(this));
}

Bool GeRegistryAdd(int32 id, int32 type, void* data) {
  return t_HXFOS->general->RegistryAdd(id, type, data);
}

Registry* GeRegistryFind(int32 id, int32 type) {
  return reinterpret_cast<Registry*>(t_HXFOS->general->RegistryFind(id, type));
}

// Job threads look libraries up too: the cache is read and filled atomically.
HXFLibrary* CheckLib(int32 id, int64 size, HXFLibrary** cache) {
  // Pairs with the release store below: a thread that sees the pointer also sees what was written
  // before it.
  HXFLibrary* lib = cache ? __atomic_load_n(cache, __ATOMIC_ACQUIRE) : nullptr;
  if (!lib) {
    Registry* record = GeRegistryFind(id, REGISTRYTYPE_LIBRARY);
    // A miss is not cached, so a later call searches again.
    if (!record) return nullptr;
    lib = static_cast<HXFLibrary*>(record->GetData());
    if (!lib) return nullptr;
    if (cache) __atomic_store_n(cache, lib, __ATOMIC_RELEASE);
  }
  // Checked on cached finds too: a library of 96 bytes serves a request for 80 but not for 120.
  return lib->size >= size ? lib : nullptr;
}

Bool InstallLibrary(int32 id, HXFLibrary* lib, int32 version, int32 size) {
  // Filled in first, because lookups can succeed once the record is added.
  lib->version = version;
  lib->size = size;
  return GeRegistryAdd(id, REGISTRYTYPE_LIBRARY, lib);
}

Bool UninstallLibrary(HXFLibrary*, int32, int32) { return true; }
