#include "whole_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace hexaform::disk {

namespace {

namespace fs = std::filesystem;

std::string systemReason() { return std::strerror(errno); }

std::atomic<bool> waitsInterrupted{false};

// Whether a read would find bytes or the end now. Files and devices always can; a pipe waits for
// its writer, a slice at a time so that an interruption is seen. A pipe that never had a writer
// reads as ended at once, so nothing is read before this says so.
bool readable(int fd) {
  constexpr int kSliceMs = 50;
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, kSliceMs) != 0;
}

// A descriptor closed when it goes out of scope, for the paths that give up early.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now; false (errno set) when the system reports a late write error.
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Every byte, through short writes and interruptions; errno tells why when it fails.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // a write that takes nothing would repeat for ever
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The file a chain of symbolic links ends at (the path itself when it is no link), whether or
// not that file exists yet.
std::optional<fs::path> linkTarget(fs::path path, std::string& reason) {
  constexpr int kMaxLinks = 40;  // the system's own limit on links in a path
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::error_code ec;
    fs::path next = fs::read_symlink(path, ec);
    if (ec) return reason = ec.message(), std::nullopt;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  reason = std::strerror(ELOOP);
  return std::nullopt;
}

// The start of a file name, whole characters of at most 64 bytes: enough to tell whose a
// temporary file is, short enough that it fits the system's limit on a name (255 bytes) beside a
// target whose name is nearly that long.
std::string nameHint(std::string name) {
  constexpr size_t kMost = 64;
  if (name.size() <= kMost) return name;
  size_t end = kMost;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  name.resize(end);
  return name;
}

// A new entry beside `target` that no one else names, hidden so that a listing of the folder's
// images or scenes does not show it, made by `make` (which fails with EEXIST when the name is
// taken): its answer, -1 with errno set when none can be made.
template <typename Make>
int createBeside(const fs::path& target, fs::path& temporary, Make make) {
  static std::atomic<unsigned> counter{0};
  const std::string hint = nameHint(target.filename().string());
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target.parent_path() / ("." + hint + "." + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter++) + ".part");
    int answer = make(temporary);
    if (answer >= 0 || errno != EEXIST) return answer;
  }
  return -1;
}

int createTemporary(const fs::path& target, fs::path& temporary) {
  return createBeside(target, temporary, [](const fs::path& name) {
    return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  });
}

// Makes the rename itself durable; a folder that cannot be synced leaves the file in place all
// the same, so this is done as well as the system allows.
void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes, flushes and closes the temporary file; false with `reason` set.
bool fill(Descriptor& fd, std::string_view bytes, std::optional<mode_t> mode, std::string& reason) {
  if ((mode && ::fchmod(fd.get(), *mode) != 0) || !writeAll(fd.get(), bytes) ||
      ::fsync(fd.get()) != 0 || !fd.close())
    return reason = systemReason(), false;
  return true;
}

}  // namespace

FileRead readWholeFile(const fs::path& file, size_t limit, const StopCheck& stop) {
  FileRead read;
  // Opened without waiting: a pipe's writer is waited for below, where the wait can end.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) return read.reason = systemReason(), read;
  // Room for what a regular file reports, and a byte to see it grew, so that a large file is not
  // copied into ever larger strings as it comes; the limit still holds by what is read.
  struct stat st {};
  if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    read.text.reserve(std::min(size_t(st.st_size), limit) + 1);
  constexpr size_t kChunk = 1 << 16;
  for (;;) {
    if (stop && stop()) return FileRead{FileRead::Stopped, {}, "stopped"};
    if (!readable(fd.get())) {
      if (waitsInterrupted) return FileRead{FileRead::Failed, {}, "interrupted"};
      continue;
    }
    const size_t had = read.text.size();
    read.text.resize(had + std::min(kChunk, limit + 1 - had));
    ssize_t n = ::read(fd.get(), read.text.data() + had, read.text.size() - had);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
      n = 0;
    else if (n < 0)
      return FileRead{FileRead::Failed, {}, systemReason()};
    else if (n == 0) {
      read.text.resize(had);
      break;
    }
    read.text.resize(had + static_cast<size_t>(n));
    if (read.text.size() > limit)
      return FileRead{FileRead::TooLarge, {}, "larger than " + std::to_string(limit) + " bytes"};
  }
  read.status = FileRead::Read;
  return read;
}

void interruptWaits() { waitsInterrupted = true; }

bool replaceFile(const fs::path& file, std::string_view bytes, std::string& reason) {
  std::optional<fs::path> target = linkTarget(file, reason);
  if (!target) return false;
  struct stat st {};
  std::optional<mode_t> mode;
  if (::stat(target->c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return reason = "not a regular file", false;
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return reason = systemReason(), false;
  }
  fs::path temporary;
  Descriptor fd(createTemporary(*target, temporary));
  if (!fd.valid()) return reason = systemReason(), false;
  if (!fill(fd, bytes, mode, reason) || ::rename(temporary.c_str(), target->c_str()) != 0) {
    if (reason.empty()) reason = systemReason();
    ::unlink(temporary.c_str());
    return false;
  }
  syncFolder(target->parent_path());
  return true;
}

bool replaceFile(const fs::path& file, std::span<const std::uint8_t> bytes, std::string& reason) {
  return replaceFile(
      file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), reason);
}

namespace {

// Every byte of `from` into `to`; errno tells why when it fails.
bool copyBytes(int from, int to) {
  std::vector<char> buffer(1 << 20);
  for (;;) {
    ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!writeAll(to, std::string_view(buffer.data(), static_cast<size_t>(n)))) return false;
  }
}

// The hidden copy of the regular file `from` beside `to`, whole and flushed; false with
// `reason` set and nothing left behind.
bool copyBeside(const fs::path& from, const fs::path& to, fs::path& temporary,
                std::string& reason) {
  Descriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (!source.valid() || ::fstat(source.get(), &st) != 0) return reason = systemReason(), false;
  if (!S_ISREG(st.st_mode)) return reason = "not a regular file", false;
  Descriptor fd(createTemporary(to, temporary));
  if (!fd.valid()) return reason = systemReason(), false;
  if (::fchmod(fd.get(), st.st_mode & 07777) != 0 || !copyBytes(source.get(), fd.get()) ||
      ::fsync(fd.get()) != 0 || !fd.close()) {
    reason = systemReason();
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

// The same link as `from` beside `to`; false with `reason` set.
bool linkBeside(const fs::path& from, const fs::path& to, fs::path& temporary,
                std::string& reason) {
  std::error_code ec;
  const fs::path target = fs::read_symlink(from, ec);
  if (ec) return reason = ec.message(), false;
  if (createBeside(to, temporary, [&target](const fs::path& name) {
        return ::symlink(target.c_str(), name.c_str());
      }) != 0)
    return reason = systemReason(), false;
  return true;
}

bool isLink(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

bool copyFile(const fs::path& from, const fs::path& to, bool replace, std::string& reason) {
  std::optional<fs::path> target = linkTarget(to, reason);
  if (!target) return false;
  std::error_code ec;
  if (fs::equivalent(from, *target, ec)) return reason = "the file itself", false;
  fs::path temporary;
  if (isLink(from) ? !linkBeside(from, *target, temporary, reason)
                   : !copyBeside(from, *target, temporary, reason))
    return false;
  const bool named = replace ? ::rename(temporary.c_str(), target->c_str()) == 0
                             : renameNew(temporary, *target, reason);
  if (!named) {
    if (replace) reason = systemReason();
    ::unlink(temporary.c_str());
    return false;
  }
  syncFolder(target->parent_path());
  return true;
}

bool renameNew(const fs::path& from, const fs::path& to, std::string& reason) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL) return reason = systemReason(), false;
  // A file system without the one-step form: the name is checked, then taken.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) return reason = std::strerror(EEXIST), false;
  if (::rename(from.c_str(), to.c_str()) != 0) return reason = systemReason(), false;
  return true;
}

}  // namespace hexaform::disk
