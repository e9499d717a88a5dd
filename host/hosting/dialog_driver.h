// The headless dialog driver: a view of the dialog model that works plug-in dialogs from a
// script or an interactive prompt, a line at a time (the language is in docs/dialogs.md).
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "../gui/dialogs.h"

namespace hexaform {

class Host;

class DialogDriver {
 public:
  DialogDriver(Host& host, std::ostream& out);
  ~DialogDriver();
  DialogDriver(const DialogDriver&) = delete;

  // Runs every line of `in`. A script stops at the first line that fails (false); at a prompt
  // each line is answered and the driver goes on until the input ends or `quit`.
  bool run(std::istream& in, bool prompt);
  // Where the lines come from: a modal window opened before run (by a command) takes them.
  void attach(std::istream& in, bool prompt);
  // One line of the language; false with `error` set when it cannot be done.
  bool line(const std::string& text, std::string& error);

  // The dialog the lines act on: the one selected, else the latest opened that is open.
  gui::Dialog* current();

 private:
  bool runLines(std::istream& in, bool prompt, const std::function<bool()>& until);
  void modal(gui::Dialog& dialog);
  bool tick(gui::Dialog& dialog, int64_t count, std::string& error);
  bool areaLine(gui::Dialog& dialog, const std::string& command, const std::string& first,
                const std::string& rest, std::string& error);
  void turnFor(int64_t ms);
  bool waitJobs();

  Host& host_;
  std::ostream& out_;
  int32_t selected_ = 0;
  std::istream* in_ = nullptr;
  bool prompt_ = false;
  bool quit_ = false;
  bool ok_ = true;  // no line of the script failed
};

}  // namespace hexaform
