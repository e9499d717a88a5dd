// Image-format plug-ins of the host: loaders and savers reached through their structure.
#ifndef HXF_BITMAPPLUGIN_H
#define HXF_BITMAPPLUGIN_H

#include "hxf_basebitmap.h"

// A loader's animated reading: the loader, the file and the loader's private state.
struct BitmapLoaderAnimatedData {
  BitmapLoaderPlugin* loader;
  Filename file;
  UChar data[128];
};

class BasePlugin {
 public:
  // The registered plug-in of a type, or null.
  static BasePlugin* FindPlugin(int32 id, int32 type);
  const void* GetPluginStructure();
  int32 GetInfo();
  String GetName();
  // The plug-in's information flags and name.
  void BmGetDetails(int32* flags, String* name);

  BasePlugin() = delete;
  BasePlugin(const BasePlugin&) = delete;
};

class BitmapLoaderPlugin : public BasePlugin {
 public:
  Bool BmIdentify(const Filename& name, const UChar* probe, int32 size);
  IMAGERESULT BmLoad(const Filename& name, BaseBitmap* bmp, int32 frame);
  int32 BmGetSaver();
  IMAGERESULT BmLoadAnimated(BitmapLoaderAnimatedData* bd, int32 action, BaseBitmap* bmp,
                             int32 frame);

 private:
  const HxfBitmapLoaderEntries* Entries();
};

enum { BITMAPSAVER_MAX_RESOLUTION = 32000 };

class BitmapSaverPlugin : public BasePlugin {
 public:
  IMAGERESULT BmOpen(void*& data, const Filename& name, BaseBitmap* bmp, BaseContainer* settings,
                     SAVEBIT flags, int32 fps);
  IMAGERESULT BmWrite(void* data, BaseBitmap* bmp);
  void BmClose(void* data);
  // Refuses an image wider or higher than the saver takes, without saving.
  IMAGERESULT BmSave(const Filename& name, BaseBitmap* bmp, BaseContainer* settings, SAVEBIT flags);

 private:
  const HxfBitmapSaverEntries* Entries();
  int32 MaxResolution(SAVEBIT flags);
};

// Frame count and rate of a movie file; false when the host cannot tell.
Bool GeGetMovieInfo(const Filename& name, int32* frames, double* fps);

#endif
