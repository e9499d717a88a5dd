// Modal message boxes: shown on the console and answered from a script of answers, at the
// terminal, or with the style's default when there is neither.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "hxf_general_codes.h"

namespace hexaform {

class Console;
class Journal;

class MessageBoxes {
 public:
  MessageBoxes(Console& console, Journal& journal, bool terminal);

  // Shows text in the given style and answers the button pressed.
  int show(const std::string& text, int style);
  // Queues answers ("yes", "no", "ok", "cancel" or a number) for the boxes to come.
  bool script(const std::string& answer);

  static bool isQuestion(int style);

  // Asks a window system instead of the terminal, from the thread that shows the box; answers
  // one of the GEMB_R_ values. Scripted answers still come first.
  using Presenter = std::function<int(const std::string& text, bool question)>;
  void setPresenter(Presenter presenter);

 private:
  int answerAtTerminal(bool question);

  Console& console_;
  Journal& journal_;
  bool terminal_;
  std::mutex mutex_;
  std::deque<int> scripted_;
  Presenter presenter_;
};

}  // namespace hexaform
