/*
 * Forwards texture path lookups, texture cache flushes and preference access to the host's general
 * table. Names and containers cross over through Store(), and results returned by value are filled
 * in by the host before they are handed back.
 */
#include "hxf_preferences.h"

#include "hxf_os.h"

Bool SetGlobalTexturePath(int32 index, const Filename& path) {
  return t_HXFOS->general->SetGlobalTexturePath(index, path.Store());
}

Filename GetGlobalTexturePath(int32 index) {
  // The HxfHostBuilt tag marks a value whose content the host supplies through Store() in the next
  // call.
  Filename path{HxfHostBuilt{}};
  t_HXFOS->general->GetGlobalTexturePath(index, path.Store());
  return path;
}

Bool IsInSearchPath(const Filename& texture, const Filename& documentPath) {
  return t_HXFOS->general->IsInSearchPath(texture.Store(), documentPath.Store());
}

Bool GenerateTexturePath(const Filename& documentPath, const Filename& texture,
                         const Filename& suggestedFolder, Filename* found) {
  // found is optional: a null pointer reaches the host as null, so a caller may ask only whether
  // the texture exists.
  return t_HXFOS->general->GenerateTexturePath(documentPath.Store(), texture.Store(),
                                               suggestedFolder.Store(),
                                               found ? found->Store() : nullptr);
}

void FlushTexture(const Filename& documentPath, const String& name,
                  const Filename& suggestedFolder) {
  t_HXFOS->general->FlushTexture(documentPath.Store(), name.Store(), suggestedFolder.Store());
}

void FlushUnusedTextures() { t_HXFOS->general->FlushUnusedTextures(); }

BaseContainer GetWorldPluginData(int32 id) {
  BaseContainer data{HxfHostBuilt()};
  t_HXFOS->general->GetWorldPluginData(id, data.Store());
  return data;
}

Bool SetWorldPluginData(int32 id, const BaseContainer& data, Bool add) {
  return t_HXFOS->general->SetWorldPluginData(id, data.Store(), add);
}

// The cast makes no copy, so changes through the pointer reach the host's own container, unlike
// those made to the result of GetWorldPluginData.
BaseContainer* GetWorldContainerInstance() {
  return reinterpret_cast<BaseContainer*>(t_HXFOS->general->GetWorldContainerInstance());
}

void SetWorldContainer(const BaseContainer& world) {
  t_HXFOS->general->SetWorldContainer(world.Store());
}
