// Regular files read a piece at a time, from any number of threads at once: for readers that go
// through a large file side by side, each piece by the task that needs it, instead of holding
// the file whole in memory read on one thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace hexaform::disk {

class FilePieces {
 public:
  enum Status {
    Open,
    Unsized,  // not a regular file that reports its size (a pipe, a device): read it whole
    TooLarge,
    Failed,
  };

  // Opened without waiting for a pipe's writer. The size the file reports now is all that is
  // ever read of it; above `limit` it is TooLarge.
  FilePieces(const std::filesystem::path& file, size_t limit);
  ~FilePieces();
  FilePieces(const FilePieces&) = delete;
  FilePieces& operator=(const FilePieces&) = delete;

  Status status() const { return status_; }
  const std::string& reason() const { return reason_; }  // why it is Failed or TooLarge
  size_t size() const { return size_; }

  // The bytes [at, at + length) of the first size() bytes, read into `buffer` (which only ever
  // grows, so that a thread's buffer serves all its pieces). Shorter than asked when the file
  // has become shorter since it was opened or a read fails.
  std::string_view read(size_t at, size_t length, std::string& buffer) const;

 private:
  int fd_ = -1;
  Status status_ = Failed;
  size_t size_ = 0;
  std::string reason_;
};

}  // namespace hexaform::disk
