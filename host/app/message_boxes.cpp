#include "message_boxes.h"

#include <cstdio>
#include <iostream>

#include "console.h"
#include "journal.h"

namespace hexaform {

namespace {
// Style bits: the low nibble chooses the buttons, as the plug-ins pass them (0 plain, 0x24
// question with yes and no, 0x30 information).
constexpr int kButtonsMask = 0x0F;
constexpr int kYesNo = 0x04;

bool parseAnswer(const std::string& text, int& answer) {
  if (text == "yes" || text == "y")
    answer = kAnswerYes;
  else if (text == "no" || text == "n")
    answer = kAnswerNo;
  else if (text == "ok")
    answer = kAnswerOk;
  else if (text == "cancel")
    answer = kAnswerCancel;
  else {
    try {
      size_t used = 0;
      answer = std::stoi(text, &used);
      return used == text.size();
    } catch (...) {
      return false;
    }
  }
  return true;
}
}  // namespace

MessageBoxes::MessageBoxes(Console& console, Journal& journal, bool terminal)
    : console_(console), journal_(journal), terminal_(terminal) {}

bool MessageBoxes::isQuestion(int style) { return (style & kButtonsMask) == kYesNo; }

bool MessageBoxes::script(const std::string& text) {
  int answer;
  if (!parseAnswer(text, answer)) return false;
  std::lock_guard lock(mutex_);
  scripted_.push_back(answer);
  return true;
}

int MessageBoxes::answerAtTerminal(bool question) {
  std::string line;
  for (;;) {
    std::fputs(question ? "  [y]es / [n]o? " : "  press Enter ", stdout);
    std::fflush(stdout);
    if (!std::getline(std::cin, line)) return question ? kAnswerNo : kAnswerOk;
    if (!question) return kAnswerOk;
    if (line == "y" || line == "yes") return kAnswerYes;
    if (line == "n" || line == "no") return kAnswerNo;
  }
}

void MessageBoxes::setPresenter(Presenter presenter) {
  std::lock_guard lock(mutex_);
  presenter_ = std::move(presenter);
}

int MessageBoxes::show(const std::string& text, int style) {
  const bool question = isQuestion(style);
  std::unique_lock lock(mutex_);
  int answer;
  std::string source;
  console_.print((question ? "[question] " : "[message] ") + text);
  if (!scripted_.empty()) {
    answer = scripted_.front();
    scripted_.pop_front();
    source = "script";
  } else if (presenter_) {
    // The window asks on its own thread; the lock must not be held meanwhile, or a box shown
    // on the main thread while a job thread waits for its own answer could never be taken.
    Presenter presenter = presenter_;
    lock.unlock();
    answer = presenter(text, question);
    lock.lock();
    source = "window";
  } else if (terminal_) {
    answer = answerAtTerminal(question);
    source = "terminal";
  } else {
    answer = question ? kAnswerNo : kAnswerOk;
    source = "default";
  }
  lock.unlock();
  journal_.record("message-box",
                  {{"text", text}, {"style", style}, {"answer", answer}, {"answered_by", source}});
  return answer;
}

}  // namespace hexaform
