// The host's file dialog: choices scripted beforehand (--choose) come first, then the window
// system's file dialog when there is a window, else a question at the prompt when a terminal is
// there; otherwise nothing is chosen.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace hexaform {

class Console;
class Journal;

class FileChooser {
 public:
  FileChooser(Console& console, Journal& journal, bool terminal);

  struct Request {
    int type = 0;  // FILESELECTTYPE_...
    int mode = 0;  // FILESELECT_LOAD, _SAVE or _DIRECTORY
    std::string title, suffix;
  };
  // The path chosen, or none.
  std::optional<std::string> choose(const Request& request);
  // Queues the answer of the next dialog; an empty path is "nothing chosen".
  void script(std::string path);

  // Asks a window system instead of the terminal, from the thread that asks for the file.
  using Presenter = std::function<std::optional<std::string>(const Request& request)>;
  void setPresenter(Presenter presenter);

 private:
  std::optional<std::string> askAtTerminal();

  Console& console_;
  Journal& journal_;
  bool terminal_;
  std::mutex mutex_;
  std::deque<std::string> scripted_;
  Presenter presenter_;
};

}  // namespace hexaform
