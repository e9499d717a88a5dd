#include "journal.h"

namespace hexaform {

void Journal::record(std::string kind, nlohmann::json fields) {
  Listener listener;
  JournalEvent event{std::move(kind), std::move(fields)};
  {
    std::lock_guard lock(mutex_);
    if (file_.is_open()) {
      nlohmann::json line = event.fields;
      line["event"] = event.kind;
      file_ << line.dump() << '\n';
      file_.flush();
    }
    events_.push_back(event);
    listener = listener_;
  }
  if (listener) listener(event);
}

void Journal::setListener(Listener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

bool Journal::writeTo(const std::string& path) {
  std::lock_guard lock(mutex_);
  file_.open(path, std::ios::out | std::ios::trunc);
  return file_.is_open();
}

void Journal::close() {
  std::lock_guard lock(mutex_);
  file_.close();
}

std::vector<JournalEvent> Journal::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<JournalEvent> Journal::events(const std::string& kind) const {
  std::lock_guard lock(mutex_);
  std::vector<JournalEvent> found;
  for (const auto& e : events_)
    if (e.kind == kind) found.push_back(e);
  return found;
}

void Journal::clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

}  // namespace hexaform
