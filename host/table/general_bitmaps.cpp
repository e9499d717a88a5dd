// General group: image-format plug-ins, movie information and icons.
#include "../hosting/host.h"
#include "../image/image_files.h"
#include "general.h"
#include "image_formats.h"
#include "stores.h"

namespace hexaform::general_group {

HxfPlugin* FindPlugin(int32 id, int32 type) { return handleOf(findImagePlugin(id, type)); }
const void* PluginStructure(HxfPlugin* plugin) {
  return plugin ? pluginOf(plugin)->structure : nullptr;
}
int32 PluginInfo(HxfPlugin* plugin) { return plugin ? pluginOf(plugin)->info : 0; }
void PluginName(HxfPlugin* plugin, HxfStringStore* result) {
  // The result is assigned even for a null plug-in, so an old text never stays in it.
  textOf(result) = plugin ? textFromBytes(pluginOf(plugin)->name) : Text{};
}

Bool GetMovieInfo(const HxfFilenameStore* name, int32* frames, double* fps) {
  double rate = 0;
  // A single picture does not count as a movie. A count of 1 gives 0 frames, a rate of 0 and
  // false; a count of 24 gives 24, the rate found and true.
  const int32 count = frameCount(pathOf(name), &rate);
  if (frames) *frames = count > 1 ? count : 0;
  if (fps) *fps = count > 1 ? rate : 0.0;
  return count > 1;
}

// Icons are published in the registry as an area of a bitmap.
Bool GetIcon(int32 id, HxfIconData* icon) {
  const RegistryRecord* record = Host::current().registry().find(id, REGISTRYTYPE_ICON);
  // On failure the caller's icon is left untouched, so its contents mean something only after a
  // true answer.
  if (!record || !record->data || !icon) return false;
  *icon = *static_cast<const HxfIconData*>(record->data);
  return true;
}

}  // namespace hexaform::general_group
