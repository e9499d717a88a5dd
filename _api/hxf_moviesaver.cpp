/*
 * Hands image-sequence and movie writing to the host's movie-saver table, with each object passed
 * as a recast handle. A saver is opened with a bitmap and a format, given its frames through
 * Write, then closed and freed; result codes come back unchanged.
 */
#include "hxf_moviesaver.h"

#include "hxf_bitmaphandle.h"
#include "hxf_os.h"

using namespace hxf_bitmap;

namespace {
HxfMovieSaver* H(MovieSaver* s) { return reinterpret_cast<HxfMovieSaver*>(s); }
}  // namespace

MovieSaver* MovieSaver::Alloc() {
  return reinterpret_cast<MovieSaver*>(t_HXFOS->movieSaver->Alloc());
}
void MovieSaver::Free(MovieSaver*& saver) {
  t_HXFOS->movieSaver->Free(H(saver));
  // Only the caller's own pointer is emptied; other copies of it are not.
  saver = nullptr;
}
IMAGERESULT MovieSaver::Open(const Filename& name, BaseBitmap* bmp, int32 fps, int32 format,
                             BaseContainer* data, SAVEBIT flags) {
  return t_HXFOS->movieSaver->Open(H(this), name.Store(), H(bmp), fps, format, S(data), flags);
}
IMAGERESULT MovieSaver::Write(BaseBitmap* bmp) {
  return t_HXFOS->movieSaver->Write(H(this), H(bmp));
}
void MovieSaver::Close() { t_HXFOS->movieSaver->Close(H(this)); }
Bool MovieSaver::Choose(int32 format, BaseContainer* data) {
  return t_HXFOS->movieSaver->Choose(H(this), format, S(data));
}
