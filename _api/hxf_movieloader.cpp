/*
 * Opens a still or a movie through BaseBitmap::Init and drives a movie's loader plug-in through
 * its init, load and free actions, with anim_ as the record shared between them. Open must come
 * before Read, which decodes each frame into the same bitmap_, so a new frame replaces the one
 * returned before.
 */
#include "hxf_movieloader.h"

#include <string.h>

#include "hxf_memory.h"
#include "hxf_os.h"

MovieLoader::MovieLoader() {
  memset(anim_.data, 0, sizeof anim_.data);
  Reset();
}

MovieLoader::~MovieLoader() { FreeData(); }

// The block is booked to this module.
MovieLoader* MovieLoader::Alloc() { return new (std::nothrow, __LINE__, __FILE__) MovieLoader(); }

void MovieLoader::Free(MovieLoader*& loader) { DeleteObj(loader); }

void MovieLoader::Reset() {
  // Only forgets the pointers and frees nothing, so FreeData has to run first, as in Close.
  anim_.loader = nullptr;
  anim_.file = Filename();
  memset(anim_.data, 0, sizeof anim_.data);
  bitmap_ = nullptr;
  isMovie_ = 0;
  frameCount_ = 0;
  fps_ = 0.0;
  currentFrame_ = NO_FRAME;
  result_ = IMAGERESULT_OK;
}

IMAGERESULT MovieLoader::Open(const Filename& name) {
  Close();
  result_ = BaseBitmap::Init(bitmap_, name, 0, &isMovie_, &anim_.loader);
  if (result_ != IMAGERESULT_OK) return result_;
  if (isMovie_ && anim_.loader) {
    if (!GeGetMovieInfo(name, &frameCount_, &fps_)) {
      frameCount_ = 0;
      fps_ = 0.0;
      t_HXFOS->general->Assert(__LINE__, __FILE__);
    }
    anim_.file = name;
    result_ = anim_.loader->BmLoadAnimated(&anim_, BITMAPLOADERACTION_INIT, bitmap_, 0);
  }
  // NO_FRAME is -2, so a first Read of frame 0 does not match it and really loads.
  currentFrame_ = NO_FRAME;
  return result_;
}

BaseBitmap* MovieLoader::Read(int32 frame, int32* result) {
  if (!bitmap_) {
    if (result) *result = IMAGERESULT_NOTEXISTING;
    return nullptr;
  }
  if (!isMovie_ || !anim_.loader || frame == currentFrame_) {
    if (result) *result = result_;
    return bitmap_;
  }
  result_ = anim_.loader->BmLoadAnimated(&anim_, BITMAPLOADERACTION_LOAD, bitmap_, frame);
  if (result) *result = result_;
  if (result_ != IMAGERESULT_OK) {
    // The bitmap may no longer hold the earlier frame, so asking for that one again must load it.
    currentFrame_ = NO_FRAME;
    return nullptr;
  }
  currentFrame_ = frame;
  return bitmap_;
}

int32 MovieLoader::GetInfo(double* fps) {
  if (fps) *fps = fps_;
  if (isMovie_) return frameCount_;
  return result_ == IMAGERESULT_OK ? 1 : 0;
}

void MovieLoader::FreeData() {
  // The plug-in releases its own state while anim_ is still filled in and the bitmap still exists.
  if (anim_.loader) anim_.loader->BmLoadAnimated(&anim_, BITMAPLOADERACTION_FREE, nullptr, 0);
  anim_.loader = nullptr;
  BaseBitmap::Free(bitmap_);
}

void MovieLoader::Close() {
  FreeData();
  Reset();
}
