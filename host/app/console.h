// The host's console and status line. The console goes to standard output; the status line is
// drawn as one progress line on a terminal and otherwise only journaled.
#pragma once

#include <mutex>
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

  struct Status {
    std::string text;
    int percent = -1;  // -1: no bar
    bool spinning = false;
  };
  Status status() const;

 private:
  void drawStatus();
  void eraseStatus();

  Journal& journal_;
  bool terminal_;
  mutable std::mutex mutex_;
  Status status_;
  bool statusShown_ = false;
  bool midLine_ = false;
};

}  // namespace hexaform
