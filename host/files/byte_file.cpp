/*
 * Puts mode checks and an error state over a Storage that the file owns while it is open. open and
 * adopt install the storage, reads, writes and seeks go through to it, and close lets finish run
 * before the storage goes, since finish may still need it.
 */
#include "byte_file.h"

#include <algorithm>

#include "memory_files.h"

namespace hexaform {

// During destruction the call reaches only this class's finish, so a derived class that overrides
// it must close in its own destructor.
ByteFile::~ByteFile() { close(); }

bool ByteFile::open(const FileName& name, int32 mode, int32 order) {
  close();
  error_ = FILEERROR_NONE;
  std::unique_ptr<Storage> storage = openStorage(name, mode);
  if (!storage) {
    error_ = FILEERROR_OPEN;
    return false;
  }
  adopt(std::move(storage), mode, order);
  return true;
}

void ByteFile::adopt(std::unique_ptr<Storage> storage, int32 mode, int32 order) {
  storage_ = std::move(storage);
  mode_ = mode;
  order_ = order;
}

bool ByteFile::close() {
  if (!storage_) return true;
  // Both steps run even if the first fails, so the storage is released either way.
  bool finished = finish();
  bool closed = storage_->close();
  storage_.reset();
  if (!finished || !closed) fail(FILEERROR_CLOSE);
  return finished && closed;
}

int64 ByteFile::readBytes(void* data, int64 len, bool justTry) {
  if (!storage_ || mode_ == FILEOPEN_WRITE || mode_ == FILEOPEN_APPEND || !data || len < 0) {
    fail(FILEERROR_READ);
    return 0;
  }
  int64 n = storage_->read(data, len);
  // With justTry a short read is no error; the caller sees it from the count.
  if (n < len && !justTry) fail(FILEERROR_READ);
  return n;
}

bool ByteFile::writeBytes(const void* data, int64 len) {
  bool ok = storage_ && mode_ != FILEOPEN_READ && len >= 0 && (data || len == 0) &&
            storage_->write(data, len);
  if (!ok) fail(FILEERROR_WRITE);
  return ok;
}

bool ByteFile::seek(int64 pos, int32 mode) {
  // In a file of 100 bytes, -4 from the end leads to 96.
  int64 base = mode == FILESEEK_RELATIVE ? position() : mode == FILESEEK_END ? length() : 0;
  bool known = mode == FILESEEK_START || mode == FILESEEK_RELATIVE || mode == FILESEEK_END;
  bool ok = storage_ && known && storage_->seek(base + pos);
  if (!ok) fail(FILEERROR_SEEK);
  return ok;
}

int64 ByteFile::position() const { return storage_ ? storage_->position() : 0; }
int64 ByteFile::length() const { return storage_ ? storage_->length() : 0; }

void ByteFile::inOrder(unsigned char* bytes, size_t n) const {
  bool machineBig = std::endian::native == std::endian::big;
  // Any order code other than little endian counts as big endian.
  bool fileBig = order_ != BYTEORDER_LITTLE_ENDIAN;
  if (machineBig != fileBig) std::reverse(bytes, bytes + n);
}

}  // namespace hexaform
