#include "image_formats.h"

#include <cstring>

#include "../hosting/host.h"
#include "stores.h"

namespace hexaform {

namespace {
Bitmap* bitmapOf(HxfBitmap* b) { return reinterpret_cast<Bitmap*>(b); }
const codec::ImageFormat& formatOf(HxfPlugin* self) { return *pluginOf(self)->format; }

void journalRead(const std::string& path, int32_t frame) {
  Host::current().journal().record("image-read", {{"file", path}, {"frame", frame}});
}

Bool identify(HxfPlugin* self, const HxfFilenameStore* name, const UChar* probe, int32 size) {
  if (!probe || size < 0) return false;
  return codec::looksLike(formatOf(self), {probe, size_t(size)}, pathOf(name));
}

int32 load(HxfPlugin*, const HxfFilenameStore* name, HxfBitmap* bmp, int32 frame) {
  if (!bmp) return IMAGERESULT_PARAMERROR;
  journalRead(pathOf(name), frame);
  return readImage(pathOf(name), frame, *bitmapOf(bmp));
}

int32 saverOf(HxfPlugin* self) { return formatOf(self).code; }

// Animated reading keeps the number of frames in the loader's state; each frame is read anew.
struct AnimatedState {
  int32_t frames;
};

int32 loadAnimated(HxfPlugin*, HxfAnimatedLoad* state, int32 action, HxfBitmap* bmp, int32 frame) {
  if (!state) return IMAGERESULT_PARAMERROR;
  AnimatedState s;
  // The loader's state is raw bytes, so it is copied into a typed struct. Changes to s are lost
  // unless copied back, as the INIT case does.
  std::memcpy(&s, state->data, sizeof s);
  const std::string path = pathOf(&state->file);
  switch (action) {
    case BITMAPLOADERACTION_INIT:
      s.frames = frameCount(path, nullptr);
      std::memcpy(state->data, &s, sizeof s);
      return s.frames > 0 ? IMAGERESULT_OK : IMAGERESULT_FILESTRUCTURE;
    case BITMAPLOADERACTION_LOAD:
      // The frame count comes from INIT: with 3 frames, 0 to 2 are accepted. After FREE the count
      // is 0, so each frame is refused until INIT runs again.
      if (!bmp || frame < 0 || frame >= s.frames) return IMAGERESULT_PARAMERROR;
      journalRead(path, frame);
      return readImage(path, frame, *bitmapOf(bmp));
    case BITMAPLOADERACTION_FREE:
      std::memset(state->data, 0, sizeof state->data);
      return IMAGERESULT_OK;
    default:
      return IMAGERESULT_PARAMERROR;
  }
}

int32 save(HxfPlugin* self, const HxfFilenameStore* name, HxfBitmap* bmp, HxfContainerStore*,
           int32 flags) {
  if (!bmp) return IMAGERESULT_PARAMERROR;
  return writeImage(*bitmapOf(bmp), pathOf(name), formatOf(self), (flags & SAVEBIT_ALPHA) != 0);
}

int32 maxResolution(HxfPlugin* self, Bool) { return formatOf(self).maxResolution; }

// Stills are read frame by frame only where the format holds several (TIFF pages); no format
// writes frame by frame: sequences are the movie saver's.
const HxfBitmapLoaderEntries kStillLoader = {identify, load, saverOf, nullptr};
const HxfBitmapLoaderEntries kPagedLoader = {identify, load, saverOf, loadAnimated};
const HxfBitmapSaverEntries kSaver = {nullptr, nullptr, nullptr, save, nullptr};
const HxfBitmapSaverEntries kLimitedSaver = {nullptr, nullptr, nullptr, save, maxResolution};
}  // namespace

const std::vector<ImagePlugin>& imagePlugins() {
  static const std::vector<ImagePlugin> plugins = [] {
    std::vector<ImagePlugin> list;
    for (const codec::ImageFormat& f : codec::imageFormats()) {
      const bool paged = f.code == 1100;
      list.push_back({f.code, PLUGINTYPE_BITMAPLOADER, f.name, paged ? kReadsMovies : 0,
                      paged ? &kPagedLoader : &kStillLoader, &f});
      list.push_back({f.code, PLUGINTYPE_BITMAPSAVER, f.name, f.alpha ? kTakesAlpha : 0,
                      f.maxResolution ? &kLimitedSaver : &kSaver, &f});
    }
    return list;
  }();
  return plugins;
}

const ImagePlugin* findImagePlugin(int32_t id, int32_t type) {
  for (const ImagePlugin& p : imagePlugins())
    if (p.id == id && p.type == type) return &p;
  return nullptr;
}

const ImagePlugin* loaderFor(const std::string& path) {
  const std::vector<uint8_t> probe = readProbe(path);
  for (const ImagePlugin& p : imagePlugins())
    if (p.type == PLUGINTYPE_BITMAPLOADER && codec::looksLike(*p.format, probe, path)) return &p;
  return nullptr;
}

}  // namespace hexaform
