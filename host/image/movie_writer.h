// The movie saver: a sequence of numbered still files, name0000.ext, name0001.ext, ... in the
// saver's format, every frame of the size of the first.
#pragma once

#include <cstdint>
#include <string>

#include "bitmap.h"
#include "image_files.h"

namespace hexaform {

class MovieWriter {
 public:
  // Checks the format and the target folder; writes nothing yet. An IMAGERESULT.
  int32_t open(const std::string& path, const Bitmap* first, int32_t fps, int32_t format,
               int32_t flags);
  int32_t write(const Bitmap& frame);
  void close();

  // The file of frame n.
  std::string framePath(int32_t n) const;

 private:
  const codec::ImageFormat* format_ = nullptr;
  std::string stem_;  // the path without its extension
  std::string extension_;
  int32_t width_ = 0, height_ = 0, fps_ = 0, flags_ = 0, next_ = 0;
};

}  // namespace hexaform
