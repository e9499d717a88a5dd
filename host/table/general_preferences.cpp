// General group: texture search paths and the host's preferences.
#include "../hosting/host.h"
#include "general.h"
#include "general_values.h"
#include "stores.h"

namespace hexaform::general_group {
namespace {
Preferences& preferences() { return Host::current().preferences(); }
}  // namespace

Bool SetGlobalTexturePath(int32 index, const HxfFilenameStore* path) {
  return preferences().setTexturePath(index, pathBytesOf(path));
}

void GetGlobalTexturePath(int32 index, HxfFilenameStore* result) {
  initFilename(result, preferences().texturePath(index));
}

Bool IsInSearchPath(const HxfFilenameStore* texture, const HxfFilenameStore* documentPath) {
  // The same search as in GenerateTexturePath, but without a suggested folder and without telling
  // where the texture was found.
  return preferences().findTexture(pathBytesOf(texture), pathBytesOf(documentPath)).has_value();
}

Bool GenerateTexturePath(const HxfFilenameStore* documentPath, const HxfFilenameStore* texture,
                         const HxfFilenameStore* suggestedFolder, HxfFilenameStore* fillFound) {
  // The suggested folder is one more input to the search; the document path is given as well.
  std::optional<std::string> found = preferences().findTexture(
      pathBytesOf(texture), pathBytesOf(documentPath), pathBytesOf(suggestedFolder));
  // When nothing is found the caller's name keeps its contents. A null fillFound still gets the
  // right answer.
  if (found && fillFound) setPath(fillFound, *found);
  return found.has_value();
}

// The host keeps no texture cache: textures are read by the renderer as it needs them.
void FlushTexture(const HxfFilenameStore*, const HxfStringStore* name, const HxfFilenameStore*) {
  // With nothing to flush, the call only leaves a journal record.
  Host::current().journal().record("flush-texture", {{"name", bytesOf(name)}});
}

void FlushUnusedTextures() { Host::current().journal().record("flush-unused-textures"); }

void GetWorldPluginData(int32 id, HxfContainerStore* result) {
  initContainer(result, preferences().pluginData(id));
}

Bool SetWorldPluginData(int32 id, const HxfContainerStore* data, Bool add) {
  // Null data is refused and changes nothing; it does not clear what is stored under the id.
  if (!data) return false;
  preferences().setPluginData(id, containerOf(data), add);
  return true;
}

HxfContainerStore* GetWorldContainerInstance() {
  return Host::current().lent().container(Host::current().world());
}

void SetWorldContainer(const HxfContainerStore* world) {
  // The whole world container is replaced by the one given, not merged with it; null leaves it as
  // it is.
  if (world) Host::current().world() = containerOf(world);
}

}  // namespace hexaform::general_group
