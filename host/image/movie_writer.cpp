/*
 * Saves a movie as one still image per frame: open checks and stores the settings, and write names
 * and numbers the files. A null format_ marks the saver as closed.
 */
#include "movie_writer.h"

#include <cstdio>
#include <filesystem>

#include "hxf_service_codes.h"

namespace hexaform {

int32_t MovieWriter::open(const std::string& path, const Bitmap* first, int32_t fps, int32_t format,
                          int32_t flags) {
  // Closing first means that a failed open leaves the saver closed, and write then refuses frames.
  close();
  const codec::ImageFormat* f = codec::formatByCode(format);
  if (!f) return IMAGERESULT_WRONGTYPE;
  if (!first || first->width() < 1 || first->height() < 1 || fps < 1) return IMAGERESULT_PARAMERROR;
  std::filesystem::path p(path);
  std::error_code ec;
  const std::filesystem::path folder = p.parent_path().empty() ? "." : p.parent_path();
  if (!std::filesystem::is_directory(folder, ec)) return IMAGERESULT_FILEERROR;
  // Must be read before replace_extension below removes it from p.
  extension_ = p.has_extension() ? p.extension().string() : f->extension;
  stem_ = p.replace_extension().string();
  format_ = f;
  width_ = first->width();
  height_ = first->height();
  fps_ = fps;
  flags_ = flags;
  next_ = 0;
  return IMAGERESULT_OK;
}

std::string MovieWriter::framePath(int32_t n) const {
  char number[16];
  // Four digits are a minimum: 7 gives 0007, 12345 keeps all five.
  std::snprintf(number, sizeof number, "%04d", n);
  return stem_ + number + extension_;
}

int32_t MovieWriter::write(const Bitmap& frame) {
  if (!format_) return IMAGERESULT_PARAMERROR;
  if (frame.width() != width_ || frame.height() != height_) return IMAGERESULT_PARAMERROR;
  int32_t result = writeImage(frame, framePath(next_), *format_, (flags_ & SAVEBIT_ALPHA) != 0);
  // A failed frame does not use up its number, so the sequence has no gaps.
  if (result == IMAGERESULT_OK) ++next_;
  return result;
}

void MovieWriter::close() { format_ = nullptr; }

}  // namespace hexaform
