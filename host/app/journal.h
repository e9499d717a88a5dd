// The journal: every host event a plug-in causes, kept in memory and optionally written as
// JSON Lines.
#pragma once

#include <fstream>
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
  void record(std::string kind, nlohmann::json fields = nlohmann::json::object());
  // Opens FILE and writes every event from now on as one JSON line; false when it cannot.
  bool writeTo(const std::string& path);
  // Closes the file after the last whole line; the events stay in memory only from now on.
  void close();

  // Called with every event after it is recorded, on the thread that records it: how a window
  // follows the console, the status line and the dialogs. One listener; empty to stop.
  using Listener = std::function<void(const JournalEvent&)>;
  void setListener(Listener listener);

  std::vector<JournalEvent> events() const;
  std::vector<JournalEvent> events(const std::string& kind) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<JournalEvent> events_;
  std::ofstream file_;
  Listener listener_;
};

}  // namespace hexaform
