// The host's image-format plug-ins: one loader and one saver per format of image_files, each
// with the entry structure plug-ins call through, like a group of the table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../image/image_files.h"
#include "hxf_boundary.h"

namespace hexaform {

// Information flags of an image-format plug-in.
enum ImagePluginInfo : int32_t { kTakesAlpha = 1, kReadsMovies = 2 };

struct ImagePlugin {
  int32_t id;    // the format code
  int32_t type;  // PLUGINTYPE_BITMAPLOADER or PLUGINTYPE_BITMAPSAVER
  std::string name;
  int32_t info;
  const void* structure;
  const codec::ImageFormat* format;
};

const std::vector<ImagePlugin>& imagePlugins();
const ImagePlugin* findImagePlugin(int32_t id, int32_t type);
// The loader that recognises the file; null when none does.
const ImagePlugin* loaderFor(const std::string& path);

inline ImagePlugin* pluginOf(HxfPlugin* p) { return reinterpret_cast<ImagePlugin*>(p); }
inline HxfPlugin* handleOf(const ImagePlugin* p) {
  return reinterpret_cast<HxfPlugin*>(const_cast<ImagePlugin*>(p));
}

}  // namespace hexaform
