// MovieSaver: the host's writer of image sequences and movies, frame by frame.
#ifndef HXF_MOVIESAVER_H
#define HXF_MOVIESAVER_H

#include "hxf_basebitmap.h"

class MovieSaver {
 public:
  static MovieSaver* Alloc();
  static void Free(MovieSaver*& saver);

  IMAGERESULT Open(const Filename& name, BaseBitmap* bmp, int32 fps, int32 format,
                   BaseContainer* data, SAVEBIT flags);
  IMAGERESULT Write(BaseBitmap* bmp);
  void Close();
  Bool Choose(int32 format, BaseContainer* data);

  MovieSaver() = delete;
  MovieSaver(const MovieSaver&) = delete;
};

#endif
