// Optional host libraries published under an identifier, and the host registry.
#ifndef HXF_LIBRARY_H
#define HXF_LIBRARY_H

#include "hxf_boundary.h"

class Registry {
 public:
  void* GetData();
  Registry() = delete;
};

Bool GeRegistryAdd(int32 id, int32 type, void* data);
Registry* GeRegistryFind(int32 id, int32 type);

// The library under id if it is at least size bytes; cache keeps the first find.
HXFLibrary* CheckLib(int32 id, int64 size, HXFLibrary** cache);
Bool InstallLibrary(int32 id, HXFLibrary* lib, int32 version, int32 size);
Bool UninstallLibrary(HXFLibrary* lib, int32 version, int32 size);

#endif
