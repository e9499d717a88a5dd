// MovieLoader: reads the frames of a movie, or the one image of a still, through the loader
// plug-in that knows the file.
#ifndef HXF_MOVIELOADER_H
#define HXF_MOVIELOADER_H

#include "hxf_bitmapplugin.h"

class MovieLoader {
 public:
  MovieLoader();
  ~MovieLoader();
  MovieLoader(const MovieLoader&) = delete;
  MovieLoader& operator=(const MovieLoader&) = delete;

  static MovieLoader* Alloc();
  static void Free(MovieLoader*& loader);

  IMAGERESULT Open(const Filename& name);
  // The bitmap of frame, owned by the loader; null on failure with *result the loader's code.
  BaseBitmap* Read(int32 frame = 0, int32* result = nullptr);
  // The frame count of a movie; for a still 1 after success, else 0.
  int32 GetInfo(double* fps);
  void FreeData();
  void Close();

 private:
  enum { NO_FRAME = -2 };
  void Reset();

  BitmapLoaderAnimatedData anim_;
  BaseBitmap* bitmap_;
  int32 isMovie_;
  int32 frameCount_;
  double fps_;
  int32 currentFrame_;
  int32 result_;
};

#endif
