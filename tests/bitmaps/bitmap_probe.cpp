// A test plug-in made of the layer's bitmap modules, with a C face so that tests drive them
// inside a loaded library, as the plug-in runs them.
#include <string.h>

#include "hxf_basebitmap.h"
#include "hxf_bitmapplugin.h"
#include "hxf_colorprofile.h"
#include "hxf_hyperfile.h"
#include "hxf_memory.h"
#include "hxf_movieloader.h"
#include "hxf_moviesaver.h"
#include "hxf_os.h"

#define PROBE extern "C" __attribute__((visibility("default")))

PROBE int32 probe_init(void* table) { return InitOS(table); }

PROBE BaseBitmap* probe_alloc() { return BaseBitmap::Alloc(); }
// Answers what Free leaves in the caller's pointer.
PROBE BaseBitmap* probe_free(BaseBitmap* bmp) {
  BaseBitmap::Free(bmp);
  return bmp;
}
PROBE IMAGERESULT probe_init_size(BaseBitmap* bmp, int32 w, int32 h, int32 depth) {
  return bmp->Init(w, h, depth, 0);
}
PROBE void probe_clear(BaseBitmap* bmp, int32 r, int32 g, int32 b) { bmp->Clear(r, g, b); }
PROBE BaseBitmap* probe_add_channel(BaseBitmap* bmp, Bool internal) {
  return bmp->AddChannel(internal, false);
}
PROBE int32 probe_channel_count(BaseBitmap* bmp) { return bmp->GetChannelCount(); }
PROBE int32 probe_color_mode(BaseBitmap* bmp) { return bmp->GetColorMode(); }
PROBE IMAGERESULT probe_save(BaseBitmap* bmp, const char* path, int32 format, SAVEBIT flags) {
  return bmp->Save(Filename(path), format, nullptr, flags);
}
PROBE IMAGERESULT probe_load(const char* path, BaseBitmap** bmp, int32* ismovie,
                             BitmapLoaderPlugin** loader) {
  return BaseBitmap::Init(*bmp, Filename(path), 0, ismovie, loader);
}

// A stream of a number, an image and a number; the answer is the stream's error code.
PROBE FILEERROR probe_stream_image(const char* path, BaseBitmap* bmp, int32 format, SAVEBIT bits) {
  HyperFile* h = HyperFile::Alloc();
  h->Open(1, Filename(path), FILEOPEN_WRITE, FILEDIALOG_NONE) && h->WriteLong(7) &&
      h->WriteImage(bmp, format, nullptr, bits) && h->WriteLong(8) && h->Close();
  FILEERROR error = h->GetError();
  HyperFile::Free(h);
  return error;
}
// Reads that stream back into `bmp`; the answer is the stream's error code, `after` the number
// after the image.
PROBE FILEERROR probe_unstream_image(const char* path, BaseBitmap* bmp, int32* after) {
  HyperFile* h = HyperFile::Alloc();
  int32 before = 0;
  h->Open(1, Filename(path), FILEOPEN_READ, FILEDIALOG_NONE) && h->ReadLong(&before) &&
      h->ReadImage(bmp) && h->ReadLong(after);
  FILEERROR error = h->GetError();
  HyperFile::Free(h);
  return error;
}
// Passes over the image by its header; the answer is the kind the header gave.
PROBE HYPERFILEVALUE probe_skip_image(const char* path, int32* after) {
  HyperFile* h = HyperFile::Alloc();
  int32 before = 0;
  HYPERFILEVALUE kind = HYPERFILEVALUE_NONE;
  h->Open(1, Filename(path), FILEOPEN_READ, FILEDIALOG_NONE) && h->ReadLong(&before) &&
      h->ReadValueHeader(&kind) && h->SkipValue(kind) && h->ReadLong(after);
  HyperFile::Free(h);
  return kind;
}

PROBE Bool probe_init_resource_bitmap(int32 id) { return InitResourceBitmap(id); }

// A multipass bitmap with two image layers and one alpha layer; answers how many image layers
// GetLayers counts while it writes at most max of them into list.
PROBE int32 probe_multipass_layers(int32 max, BaseBitmap** list, Bool* isMultipass) {
  MultipassBitmap* mp = MultipassBitmap::Alloc(4, 4, 24);
  if (!mp) return -1;
  mp->AddLayer(MPB_GETLAYERS_IMAGE);
  mp->AddLayer(MPB_GETLAYERS_ALPHA);
  mp->AddLayer(MPB_GETLAYERS_IMAGE);
  *isMultipass = mp->IsMultipassBitmap();
  int32 count = mp->GetLayers(MPB_GETLAYERS_IMAGE, list, max);
  MultipassBitmap::Free(mp);
  return mp == nullptr ? count : -2;
}

PROBE BasePlugin* probe_find_plugin(int32 id, int32 type) {
  return BasePlugin::FindPlugin(id, type);
}
PROBE IMAGERESULT probe_bm_save(BitmapSaverPlugin* saver, const char* path, BaseBitmap* bmp,
                                SAVEBIT flags) {
  return saver->BmSave(Filename(path), bmp, nullptr, flags);
}
// Open, write and close of a saver in a row; answers the first failure, or the write's result.
PROBE IMAGERESULT probe_bm_stream(BitmapSaverPlugin* saver, const char* path, BaseBitmap* bmp,
                                  IMAGERESULT* writeResult) {
  void* data = nullptr;
  IMAGERESULT opened = saver->BmOpen(data, Filename(path), bmp, nullptr, 0, 25);
  *writeResult = saver->BmWrite(data, bmp);
  saver->BmClose(data);
  return opened;
}
PROBE IMAGERESULT probe_bm_load_animated(BitmapLoaderPlugin* loader, int32 action,
                                         BaseBitmap* bmp) {
  BitmapLoaderAnimatedData bd;
  bd.loader = loader;
  memset(bd.data, 0, sizeof bd.data);
  return loader->BmLoadAnimated(&bd, action, bmp, 0);
}
PROBE int32 probe_bm_get_saver(BitmapLoaderPlugin* loader) { return loader->BmGetSaver(); }
PROBE void probe_bm_details(BasePlugin* plugin, int32* flags, char* name, int32 max) {
  String text;
  plugin->BmGetDetails(flags, &text);
  text.GetText(name, max);
}

PROBE MovieLoader* probe_movie_alloc() { return MovieLoader::Alloc(); }
PROBE IMAGERESULT probe_movie_open(MovieLoader* loader, const char* path) {
  return loader->Open(Filename(path));
}
PROBE BaseBitmap* probe_movie_read(MovieLoader* loader, int32 frame, int32* result) {
  return loader->Read(frame, result);
}
PROBE int32 probe_movie_info(MovieLoader* loader, double* fps) { return loader->GetInfo(fps); }
PROBE void probe_movie_close(MovieLoader* loader) { loader->Close(); }
PROBE MovieLoader* probe_movie_free(MovieLoader* loader) {
  MovieLoader::Free(loader);
  return loader;
}
// A loader kept as a member of an object of the plug-in, and dropped with it.
PROBE IMAGERESULT probe_movie_member(const char* path) {
  MovieLoader loader;
  return loader.Open(Filename(path));
}

// Writes `frames` frames of w x h, frame n cleared to grey 40 * n.
PROBE IMAGERESULT probe_movie_save(const char* path, int32 format, int32 frames, int32 w, int32 h) {
  BaseBitmap* bmp = BaseBitmap::Alloc();
  MovieSaver* saver = MovieSaver::Alloc();
  IMAGERESULT result = IMAGERESULT_OUTOFMEMORY;
  if (bmp && saver && (result = bmp->Init(w, h, 24, 0)) == IMAGERESULT_OK)
    result = saver->Open(Filename(path), bmp, 25, format, nullptr, 0);
  for (int32 n = 0; n < frames && result == IMAGERESULT_OK; ++n) {
    bmp->Clear(40 * n, 40 * n, 40 * n);
    result = saver->Write(bmp);
  }
  if (saver) saver->Close();
  MovieSaver::Free(saver);
  BaseBitmap::Free(bmp);
  return result;
}
PROBE IMAGERESULT probe_movie_write(MovieSaver* saver, BaseBitmap* bmp) {
  return saver->Write(bmp);
}
PROBE MovieSaver* probe_movie_saver_alloc() { return MovieSaver::Alloc(); }
PROBE IMAGERESULT probe_movie_saver_open(MovieSaver* saver, const char* path, BaseBitmap* bmp,
                                         int32 format) {
  return saver->Open(Filename(path), bmp, 25, format, nullptr, 0);
}
PROBE MovieSaver* probe_movie_saver_free(MovieSaver* saver) {
  MovieSaver::Free(saver);
  return saver;
}

PROBE BaseBitmap* probe_link_after_free(int32 w, int32 h, BaseBitmap** whileAlive) {
  BaseBitmapLink* link = BaseBitmapLink::Alloc();
  BaseBitmap* bmp = BaseBitmap::Alloc();
  bmp->Init(w, h, 24, 0);
  link->Set(bmp);
  *whileAlive = link->Get();
  BaseBitmap::Free(bmp);
  BaseBitmap* after = link->Get();
  BaseBitmapLink::Free(link);
  return after;
}

// The profile written to memory and read back compares equal to the original.
PROBE Bool probe_profile_round_trip(int32 which) {
  const ColorProfile* original = which == 0   ? ColorProfile::GetDefaultSRGB()
                                 : which == 1 ? ColorProfile::GetDefaultLinearRGB()
                                 : which == 2 ? ColorProfile::GetDefaultSGray()
                                              : ColorProfile::GetDefaultLinearGray();
  void* mem = nullptr;
  int64 size = 0;
  if (!original->WriteProfileToMemory(mem, size)) return false;
  ColorProfile* copy = ColorProfile::Alloc();
  Bool same = copy && copy->OpenProfileFromMemory(mem, size) && *copy == *original &&
              (*copy != *ColorProfile::GetDefaultSRGB()) == (which != 0);
  GeFree(mem);
  ColorProfile::Free(copy);
  return same;
}
PROBE void probe_convert(int32 srcMode, Bool srcLinear, int32 dstMode, Bool dstLinear,
                         const UChar* src, UChar* dst, int32 count) {
  auto profile = [](int32 mode, Bool linear) {
    if (mode == COLORMODE_GRAY)
      return linear ? ColorProfile::GetDefaultLinearGray() : ColorProfile::GetDefaultSGray();
    return linear ? ColorProfile::GetDefaultLinearRGB() : ColorProfile::GetDefaultSRGB();
  };
  ColorProfileConvert* convert = ColorProfileConvert::Alloc();
  if (convert->PrepareTransform(srcMode, profile(srcMode, srcLinear), dstMode,
                                profile(dstMode, dstLinear), false))
    convert->Convert(src, dst, count, 0, 0);
  ColorProfileConvert::Free(convert);
}
