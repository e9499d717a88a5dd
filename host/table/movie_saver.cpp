// Movie-saver group: image sequences written frame by frame.
#include <new>

#include "../hosting/host.h"
#include "../image/movie_writer.h"
#include "groups.h"
#include "image_formats.h"
#include "stores.h"

namespace hexaform {

namespace movie_saver_group {

namespace {
// The handle is the MovieWriter's own address under another type, so no table is involved and Free
// can delete it directly.
MovieWriter* of(HxfMovieSaver* s) { return reinterpret_cast<MovieWriter*>(s); }
const Bitmap* of(const HxfBitmap* b) { return reinterpret_cast<const Bitmap*>(b); }
}  // namespace

// Gives null when memory runs out. The calls that follow are Open, then Write for the frames, then
// Close, and Free at the end.
HxfMovieSaver* Alloc() { return reinterpret_cast<HxfMovieSaver*>(new (std::nothrow) MovieWriter); }
void Free(HxfMovieSaver* saver) { delete of(saver); }

int32 Open(HxfMovieSaver* saver, const HxfFilenameStore* name, HxfBitmap* bmp, int32 fps,
           int32 format, HxfContainerStore*, int32 flags) {
  // The options container is not used. The result is journaled whether or not opening worked, and
  // the caller gets the writer's own code.
  int32 result = of(saver)->open(pathOf(name), of(bmp), fps, format, flags);
  Host::current().journal().record(
      "movie-open", {{"file", pathOf(name)}, {"format", format}, {"fps", fps}, {"result", result}});
  return result;
}

int32 Write(HxfMovieSaver* saver, HxfBitmap* bmp) {
  // The writer takes the bitmap by reference, so null has to be turned away before it is
  // dereferenced.
  if (!bmp) return IMAGERESULT_PARAMERROR;
  return of(saver)->write(*of(bmp));
}

void Close(HxfMovieSaver* saver) { of(saver)->close(); }

// Still formats have no options to choose; a known format keeps data as it is.
Bool Choose(HxfMovieSaver*, int32 format, HxfContainerStore*) {
  // Succeeds when a bitmap saver is found for the format.
  return findImagePlugin(format, PLUGINTYPE_BITMAPSAVER) != nullptr;
}

}  // namespace movie_saver_group

template <>
const HxfMovieSaverGroup* hostGroup<HxfMovieSaverGroup>() {
  static const HxfMovieSaverGroup filled = [] {
    HxfMovieSaverGroup group{};
#define HXF_GROUP_NS movie_saver_group
#define HXF_GROUP_LIST "hxf_table/movie_saver.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
