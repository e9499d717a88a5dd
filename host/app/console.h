// The host's console and status line. The console goes to standard output; the status line is
// drawn as one progress line on a terminal and otherwise only journaled.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

namespace hexaform {

class Journal;

class Console {
 public:
  Console(Journal& journal, bool terminal);

  void print(const std::string& text);
  void printNoLineEnd(const std::string& text);
  void debug(const std::string& text);

  void setStatusText(const std::string& text);
  void setStatusBar(int percent);
  void setStatusSpin();
  void clearStatus();
  // What the status line says once it is cleared (a render that was stopped), until a status
  // text replaces it; a terminal has it on the console already.
  void noteStatus(const std::string& text);

  struct Status {
    std::string text;
    int percent = -1;  // -1: no bar
    bool spinning = false;
    // Since the bar appeared, and what is left at its pace so far; -1 while unknown.
    double elapsed = -1, remaining = -1;
    std::string note;
  };
  Status status() const;

 private:
  void drawStatus();
  void eraseStatus();
  Status timed() const;

  Journal& journal_;
  bool terminal_;
  mutable std::mutex mutex_;
  Status status_;
  std::optional<std::chrono::steady_clock::time_point> barShown_;
  bool statusShown_ = false;
  bool midLine_ = false;
};

// "0:12 elapsed, 0:30 left" of a status with a bar; empty while they are unknown.
std::string timesOf(const Console::Status& status);

}  // namespace hexaform
