/*
 * Passes each recorded event to up to three places: the open file, a bounded queue in memory and
 * one listener. A single mutex guards file, queue and listener, so lines from different threads
 * don't mix, while the listener itself is called after the lock is released.
 */
#include "journal.h"

#include <cerrno>
#include <cstring>

namespace hexaform {

Journal::~Journal() {
  if (file_) std::fclose(file_);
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
  // Cleared first so that an error left over from an earlier call isn't reported; if the write
  // sets none, the text falls back to "write failed".
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0)
    if (writeError_.empty()) writeError_ = errno ? std::strerror(errno) : "write failed";
}

void Journal::record(std::string kind, nlohmann::json fields) {
  Listener listener;
  JournalEvent event{std::move(kind), std::move(fields)};
  {
    std::lock_guard lock(mutex_);
    if (file_) writeLine(event.kind, event.fields);
    // Copied for the call below, which runs unlocked: a listener may then call events() or
    // setListener() without deadlock.
    listener = listener_;
    if (capacity_ > 0) {
      // At capacity the oldest event makes room: with 2 kept, a third pushes out the first.
      if (kept_.size() == capacity_) kept_.pop_front();
      kept_.push_back(event);
    }
  }
  if (listener) listener(event);
}

bool Journal::writeTo(const std::string& path, std::string& reason) {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  writeError_.clear();
  // "w" empties an existing file; the "e" keeps the descriptor from being inherited by programs
  // the host executes.
  file_ = std::fopen(path.c_str(), "we");
  if (!file_) return reason = std::strerror(errno), false;
  // A file that opens may still refuse what is written to it (a full disk, /dev/full).
  writeLine("journal", {{"file", path}});
  if (writeError_.empty()) return true;
  // The reason is copied out, but writeError_ stays set after this failure until the next writeTo.
  reason = writeError_;
  std::fclose(file_);
  file_ = nullptr;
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
  if (file_) std::fclose(file_);
  file_ = nullptr;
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
