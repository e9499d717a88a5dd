// The journal: every host event a plug-in causes, written as JSON Lines as it happens and kept in
// memory only as far as someone asked for it.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace hexaform {

struct JournalEvent {
  std::string kind;
  nlohmann::json fields;
};

class Journal {
 public:
  Journal() = default;
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  void record(std::string kind, nlohmann::json fields = nlohmann::json::object());
  // A pipe no one opens for reading, or no one reads, is given up after this long.
  static constexpr std::chrono::milliseconds kPatience{1500};

  // Opens FILE and writes every event from now on as one JSON line, written as it happens. Its
  // first line names the file; false with `reason` when the file cannot be opened or written
  // within kPatience.
  bool writeTo(const std::string& path, std::string& reason);
  // Why writing to the file failed since it was opened; empty while every line was written.
  std::string writeError() const;
  // Closes the file after the last whole line; the events stay in memory only from now on.
  void close();
  // The same unless a line is being written at this moment, for a caller that must not wait.
  void closeUnlessBusy();

  // Keeps the last `capacity` events for events() to return. Nothing is kept until this is
  // asked for, so a long run's memory does not grow with its events.
  void keep(size_t capacity);
  // Called with every event after it is recorded, on the thread that records it: how a window
  // follows the console, the status line and the dialogs. One listener; empty to stop.
  using Listener = std::function<void(const JournalEvent&)>;
  void setListener(Listener listener);

  std::vector<JournalEvent> events() const;
  std::vector<JournalEvent> events(const std::string& kind) const;
  void clear();

 private:
  void writeLine(const std::string& kind, const nlohmann::json& fields);
  void closeFile();

  mutable std::mutex mutex_;
  size_t capacity_ = 0;
  std::deque<JournalEvent> kept_;
  int fd_ = -1;
  std::string writeError_;
  Listener listener_;
};

}  // namespace hexaform
