#include "journal.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>

namespace hexaform {

namespace {

using Clock = std::chrono::steady_clock;

int millisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<int64_t>(0, left.count()));
}

// Opened without blocking: a pipe without a reader is tried again until the deadline.
int openForWriting(const std::string& path, Clock::time_point deadline) {
  for (;;) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd >= 0 || errno != ENXIO) return fd;
    if (Clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Every byte before the deadline, waiting for a slow reader; errno tells why when it fails.
bool writeWithin(int fd, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return false;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, millisecondsUntil(deadline)) <= 0) return errno = ETIMEDOUT, false;
  }
  return true;
}

std::string reasonOf(int error) {
  const std::string patience = std::to_string(Journal::kPatience.count()) + " ms";
  if (error == ENXIO) return "no one opened the pipe for reading within " + patience;
  if (error == ETIMEDOUT) return "no one read it for " + patience;
  return std::strerror(error);
}

}  // namespace

Journal::~Journal() { closeFile(); }

void Journal::closeFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void Journal::setListener(Listener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

// Text a plug-in hands over need not be UTF-8; it is written with replacement characters
// rather than failing the event.
void Journal::writeLine(const std::string& kind, const nlohmann::json& fields) {
  nlohmann::json line = fields;
  line["event"] = kind;
  const std::string text =
      line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  if (writeWithin(fd_, text, Clock::now() + kPatience)) return;
  if (writeError_.empty()) writeError_ = reasonOf(errno);
  // A reader that stopped reading would hold every later event as long again.
  if (errno == ETIMEDOUT) closeFile();
}

void Journal::record(std::string kind, nlohmann::json fields) {
  Listener listener;
  JournalEvent event{std::move(kind), std::move(fields)};
  {
    std::lock_guard lock(mutex_);
    if (fd_ >= 0) writeLine(event.kind, event.fields);
    listener = listener_;
    if (capacity_ > 0) {
      if (kept_.size() == capacity_) kept_.pop_front();
      kept_.push_back(event);
    }
  }
  if (listener) listener(event);
}

bool Journal::writeTo(const std::string& path, std::string& reason) {
  // Opened before the lock is taken: events recorded meanwhile do not wait for a slow pipe.
  const int fd = openForWriting(path, Clock::now() + kPatience);
  if (fd < 0) return reason = reasonOf(errno), false;
  std::lock_guard lock(mutex_);
  closeFile();
  fd_ = fd;
  writeError_.clear();
  // A file that opens may still refuse what is written to it (a full disk, /dev/full).
  writeLine("journal", {{"file", path}});
  if (writeError_.empty()) return true;
  reason = writeError_;
  closeFile();
  return false;
}

std::string Journal::writeError() const {
  std::lock_guard lock(mutex_);
  return writeError_;
}

void Journal::keep(size_t capacity) {
  std::lock_guard lock(mutex_);
  capacity_ = capacity;
  while (kept_.size() > capacity_) kept_.pop_front();
}

void Journal::close() {
  std::lock_guard lock(mutex_);
  closeFile();
}

void Journal::closeUnlessBusy() {
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (lock.owns_lock()) closeFile();
}

std::vector<JournalEvent> Journal::events() const {
  std::lock_guard lock(mutex_);
  return {kept_.begin(), kept_.end()};
}

std::vector<JournalEvent> Journal::events(const std::string& kind) const {
  std::lock_guard lock(mutex_);
  std::vector<JournalEvent> found;
  for (const auto& e : kept_)
    if (e.kind == kind) found.push_back(e);
  return found;
}

void Journal::clear() {
  std::lock_guard lock(mutex_);
  kept_.clear();
}

}  // namespace hexaform
