/*
 * Moves bytes between a caller and either a C stream or a shared vector, behind one Storage
 * interface. A disk stream comes from DiskStorage::open, which picks the fopen mode, and its reads
 * and writes pass through turnTo before they touch it. The memory side has no stream: it copies to
 * and from the vector at its own position and grows the vector when a write runs past the end.
 */
#include "storage.h"

#include <algorithm>
#include <cstring>

#include "hxf_service_codes.h"

namespace hexaform {

namespace fs = std::filesystem;

namespace {

std::FILE* openFile(const fs::path& path, int mode) {
  switch (mode) {
    case FILEOPEN_READ:
      return std::fopen(path.c_str(), "rb");
    case FILEOPEN_WRITE:
      return std::fopen(path.c_str(), "wb");
    case FILEOPEN_READWRITE: {
      // "r+b" keeps the contents but fails for a missing file, and only then is "w+b" tried; the
      // other way round, an existing file would be emptied.
      std::FILE* existing = std::fopen(path.c_str(), "r+b");
      return existing ? existing : std::fopen(path.c_str(), "w+b");
    }
    case FILEOPEN_APPEND:
      return std::fopen(path.c_str(), "ab");
    default:
      return nullptr;
  }
}

}  // namespace

std::unique_ptr<DiskStorage> DiskStorage::open(const fs::path& path, int mode) {
  std::error_code ec;
  if (path.empty() || fs::is_directory(path, ec)) return nullptr;
  std::FILE* file = openFile(path, mode);
  if (!file) return nullptr;
  return std::unique_ptr<DiskStorage>(new DiskStorage(file));
}

DiskStorage::~DiskStorage() { close(); }

void DiskStorage::turnTo(bool writing) {
  if (writing_ != writing) fseeko(file_, 0, SEEK_CUR);
  writing_ = writing;
}

int64_t DiskStorage::read(void* data, int64_t len) {
  if (!file_ || len <= 0) return 0;
  turnTo(false);
  return int64_t(std::fread(data, 1, size_t(len), file_));
}

bool DiskStorage::write(const void* data, int64_t len) {
  if (!file_ || len < 0) return false;
  turnTo(true);
  return std::fwrite(data, 1, size_t(len), file_) == size_t(len);
}

bool DiskStorage::seek(int64_t pos) {
  return file_ && pos >= 0 && fseeko(file_, off_t(pos), SEEK_SET) == 0;
}

int64_t DiskStorage::position() const { return file_ ? int64_t(ftello(file_)) : 0; }

int64_t DiskStorage::length() const {
  if (!file_) return 0;
  std::fflush(file_);
  off_t here = ftello(file_);
  fseeko(file_, 0, SEEK_END);
  off_t end = ftello(file_);
  fseeko(file_, here, SEEK_SET);
  return int64_t(end);
}

bool DiskStorage::close() {
  if (!file_) return true;
  // Closing flushes what is still buffered, so a late write failure shows up here.
  bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  return ok;
}

int64_t BufferStorage::read(void* data, int64_t len) {
  // With 10 bytes, position 8 and len 5, this gives 2. The lower bound covers an owner that has
  // shortened the shared buffer below the position.
  int64_t n = std::clamp<int64_t>(length() - position_, 0, std::max<int64_t>(len, 0));
  if (n > 0) std::memcpy(data, bytes_->data() + position_, size_t(n));
  position_ += n;
  return n;
}

bool BufferStorage::write(const void* data, int64_t len) {
  if (!writable_ || len < 0) return false;
  // With 10 bytes, position 8 and len 5, the end is 13: the buffer grows by 3 and bytes 8 to 12
  // are written.
  size_t end = size_t(position_ + len);
  if (end > bytes_->size()) bytes_->resize(end);
  if (len > 0) std::memcpy(bytes_->data() + position_, data, size_t(len));
  position_ += len;
  return true;
}

bool BufferStorage::seek(int64_t pos) {
  if (pos < 0 || pos > length()) return false;
  position_ = pos;
  return true;
}

}  // namespace hexaform
