// What a byte-stream file reads and writes: a file on disk or a buffer in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace hexaform {

using Bytes = std::vector<unsigned char>;

class Storage {
 public:
  virtual ~Storage() = default;
  // The number of bytes read: fewer than len at the end.
  virtual int64_t read(void* data, int64_t len) = 0;
  virtual bool write(const void* data, int64_t len) = 0;
  virtual bool seek(int64_t pos) = 0;
  virtual int64_t position() const = 0;
  virtual int64_t length() const = 0;
  // Brings everything written to its place; false when that failed.
  virtual bool close() = 0;
};

class DiskStorage : public Storage {
 public:
  // Null when the file cannot be opened in that FILEOPEN mode (a folder never opens).
  static std::unique_ptr<DiskStorage> open(const std::filesystem::path& path, int mode);
  ~DiskStorage() override;

  int64_t read(void* data, int64_t len) override;
  bool write(const void* data, int64_t len) override;
  bool seek(int64_t pos) override;
  int64_t position() const override;
  int64_t length() const override;
  bool close() override;

 private:
  explicit DiskStorage(std::FILE* file) : file_(file) {}
  // The C runtime needs a seek between writing and reading the same stream.
  void turnTo(bool writing);

  std::FILE* file_;
  bool writing_ = false;
};

// A buffer shared with its owner (a memory file), or held alone (an encrypted file's plain
// contents); a read-only one refuses writes.
class BufferStorage : public Storage {
 public:
  BufferStorage(std::shared_ptr<Bytes> bytes, bool writable)
      : bytes_(std::move(bytes)), writable_(writable) {}

  int64_t read(void* data, int64_t len) override;
  bool write(const void* data, int64_t len) override;
  bool seek(int64_t pos) override;
  int64_t position() const override { return position_; }
  int64_t length() const override { return int64_t(bytes_->size()); }
  bool close() override { return true; }

  const Bytes& bytes() const { return *bytes_; }

 private:
  std::shared_ptr<Bytes> bytes_;
  bool writable_;
  int64_t position_ = 0;
};

}  // namespace hexaform
