// The host's byte-stream file behind a plug-in's BaseFile: numbers in the file's byte order
// and an error state that keeps the first failure.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "hxf_service_codes.h"
#include "memory_files.h"
#include "storage.h"

namespace hexaform {

class ByteFile {
 public:
  ByteFile() = default;
  ByteFile(const ByteFile&) = delete;
  ByteFile& operator=(const ByteFile&) = delete;
  virtual ~ByteFile();

  // Opens the path or memory the name leads to; a file already open is closed first.
  bool open(const FileName& name, int32 mode, int32 order);
  // Closes an open file (nothing to do for a closed one); false when finishing it failed.
  bool close();
  bool isOpen() const { return storage_ != nullptr; }

  void setOrder(int32 order) { order_ = order; }
  int64 readBytes(void* data, int64 len, bool justTry);
  bool writeBytes(const void* data, int64 len);
  bool seek(int64 pos, int32 mode);
  int64 position() const;
  int64 length() const;
  int32 error() const { return error_; }
  void setError(int32 error) { error_ = error; }
  // Keeps the first failure.
  void fail(int32 error) {
    if (error_ == FILEERROR_NONE) error_ = error;
  }

  template <class T>
  bool readNumber(T* v) {
    unsigned char bytes[sizeof(T)];
    if (!v || readBytes(bytes, sizeof(T), false) != int64(sizeof(T))) return false;
    inOrder(bytes, sizeof(T));
    std::memcpy(v, bytes, sizeof(T));
    return true;
  }
  template <class T>
  bool writeNumber(T v) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    inOrder(bytes, sizeof(T));
    return writeBytes(bytes, sizeof(T));
  }

 protected:
  // Opens storage of the caller's choosing (an encrypted file's plain contents).
  void adopt(std::unique_ptr<Storage> storage, int32 mode, int32 order);
  Storage* storage() { return storage_.get(); }
  int32 mode() const { return mode_; }
  // Runs before the storage closes; an encrypted file writes its contents out here.
  virtual bool finish() { return true; }

 private:
  // Swaps a number's bytes between the machine's order and the file's.
  void inOrder(unsigned char* bytes, size_t n) const;

  std::unique_ptr<Storage> storage_;
  int32 mode_ = FILEOPEN_READ;
  int32 order_ = BYTEORDER_BIG_ENDIAN;
  int32 error_ = FILEERROR_NONE;
};

}  // namespace hexaform
