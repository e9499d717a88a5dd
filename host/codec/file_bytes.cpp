#include "file_bytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace hexaform::codec {

namespace {

std::string reason(int error) { return std::strerror(error); }

// A name beside `path` that no other writer picks: hidden, with the process and a count, so that
// a folder listing of the images never shows it.
std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
  static std::atomic<unsigned> count{0};
  std::filesystem::path name = "." + path.filename().string() + "." + std::to_string(::getpid()) +
                               "-" + std::to_string(count++) + ".part";
  return path.parent_path() / name;
}

// Opens a new temporary file beside `path`; -1 with errno set when none can be made.
int openTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = temporaryBeside(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Every byte, through short writes and interruptions; errno tells why when it fails.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes = bytes.subspan(std::size_t(n));
  }
  return true;
}

}  // namespace

std::optional<Bytes> readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes bytes;
  char block[1 << 16];
  while (in.read(block, sizeof block) || in.gcount() > 0)
    bytes.insert(bytes.end(), block, block + in.gcount());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::filesystem::path temporary;
  const int fd = openTemporary(path, temporary);
  if (fd < 0) return "cannot write '" + path.string() + "': " + reason(errno);
  const bool written = writeAll(fd, bytes);
  int error = written ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error == 0) return {};
  ::unlink(temporary.c_str());
  return "cannot write '" + path.string() + "': " + reason(error);
}

}  // namespace hexaform::codec
