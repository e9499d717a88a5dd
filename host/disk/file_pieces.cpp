/*
 * Opens a file once, fixes its size, then serves ranges of it. Each pread() carries its own offset
 * and leaves the descriptor's position alone, so threads can share one object as long as each
 * brings its own buffer.
 */
#include "file_pieces.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace hexaform::disk {

FilePieces::FilePieces(const std::filesystem::path& file, size_t limit)
    : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
    reason_ = std::strerror(errno);
    return;
  }
  // Files of the system report no size, though they have bytes.
  if (!S_ISREG(st.st_mode) || st.st_size <= 0) {
    status_ = Unsized;
    return;
  }
  if (uintmax_t(st.st_size) > limit) {
    status_ = TooLarge;
    reason_ = "larger than " + std::to_string(limit) + " bytes";
    return;
  }
  size_ = size_t(st.st_size);
  status_ = Open;
}

FilePieces::~FilePieces() {
  if (fd_ >= 0) ::close(fd_);
}

std::string_view FilePieces::read(size_t at, size_t length, std::string& buffer) const {
  if (status_ != Open || at >= size_) return {};
  // Since at is below size_, the subtraction cannot wrap: size 100, at 90 and length 20 leave 10.
  length = std::min(length, size_ - at);
  if (buffer.size() < length) buffer.resize(length);
  size_t got = 0;
  while (got < length) {
    const ssize_t n = ::pread(fd_, buffer.data() + got, length - got, off_t(at + got));
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file now ends earlier; on either outcome the bytes already read are still
    // returned.
    if (n <= 0) break;
    got += size_t(n);
  }
  return {buffer.data(), got};
}

}  // namespace hexaform::disk
