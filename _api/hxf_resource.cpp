#include "hxf_resource.h"

#include "hxf_memory.h"
#include "hxf_os.h"
#include "hxf_pmain.h"

// Constructed before the table exists: zeroed fields only, no host call.
GeResource resource;

namespace {
HxfLocalResource* H(LocalResource* r) { return reinterpret_cast<HxfLocalResource*>(r); }
LocalResource* L(HxfLocalResource* r) { return reinterpret_cast<LocalResource*>(r); }

const String& EmptyString() { return String::From(t_HXFOS->string->emptyString); }
}  // namespace

Bool GeResource::Init(const Filename& folder) {
  if (!path) {
    path = NewObj<Filename>(folder);
    if (!path) return false;
  }
  if (loaded) return localResource != nullptr;
  localResource = L(t_HXFOS->resource->Load(folder.Store()));
  loaded = true;
  return localResource != nullptr;
}

Bool GeResource::Init() { return Init(GeGetPluginPath()); }

Bool GeResource::InitAsGlobal() {
  global = true;
  localResource = L(t_HXFOS->resource->Global());
  return localResource != nullptr;
}

const String& GeResource::LoadString(int32 id) {
  if (!localResource) return EmptyString();
  return String::From(t_HXFOS->resource->LoadString(H(localResource), id));
}

Bool GeResource::ReloadResource() {
  if (global) return true;
  if (!path) return false;
  return t_HXFOS->resource->Reload(H(localResource), path->Store());
}

void GeResource::Free() {
  if (global) return;
  if (localResource) {
    t_HXFOS->resource->Free(H(localResource));
    localResource = nullptr;
  }
  DeleteObj(path);
}

const String& GeLoadString(int32 id) { return resource.LoadString(id); }

void FreeResource() { resource.Free(); }

Filename GeGetPluginPath() {
  const Filename* stored = GetStoredPluginPath();
  if (!stored) return Filename();
  return stored->GetDirectory();
}
