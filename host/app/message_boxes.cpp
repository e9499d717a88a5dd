/*
 * Prints each box on the console, then takes the answer from the first source that has one:
 * scripted answers, the presenter, the terminal, the default. The answer and its source go to the
 * journal before the caller gets the answer.
 */
#include "message_boxes.h"

#include <cstdio>
#include <iostream>

#include "console.h"
#include "journal.h"

namespace hexaform {

namespace {
bool parseAnswer(const std::string& text, int& answer) {
  if (text == "yes" || text == "y")
    answer = GEMB_R_YES;
  else if (text == "no" || text == "n")
    answer = GEMB_R_NO;
  else if (text == "ok")
    answer = GEMB_R_OK;
  else if (text == "cancel")
    answer = GEMB_R_CANCEL;
  else {
    try {
      size_t used = 0;
      // The whole text must be a number: "3x" uses one of two characters and is refused, and text
      // that is no number or is out of range throws.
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

bool MessageBoxes::isQuestion(int style) { return (style & GEMB_BUTTONS) == GEMB_YESNO; }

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
    // End of input counts as No, or OK for a plain message, so a closed stdin can't keep the loop
    // asking.
    if (!std::getline(std::cin, line)) return question ? GEMB_R_NO : GEMB_R_OK;
    if (!question) return GEMB_R_OK;
    if (line == "y" || line == "yes") return GEMB_R_YES;
    if (line == "n" || line == "no") return GEMB_R_NO;
  }
}

void MessageBoxes::setPresenter(Presenter presenter) {
  std::lock_guard lock(mutex_);
  presenter_ = std::move(presenter);
}

int MessageBoxes::show(const std::string& text, int style) {
  const bool question = isQuestion(style);
  // Stays held during a terminal prompt, so boxes from two threads don't mix their text and
  // answers.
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
    // The local copy is what gets called, since setPresenter may replace the member once the lock
    // is gone.
    lock.unlock();
    answer = presenter(text, question);
    lock.lock();
    source = "window";
  } else if (terminal_) {
    answer = answerAtTerminal(question);
    source = "terminal";
  } else {
    answer = question ? GEMB_R_NO : GEMB_R_OK;
    source = "default";
  }
  // Released before recording, as the journal calls its listener on this thread and that listener
  // may queue an answer with script.
  lock.unlock();
  journal_.record("message-box",
                  {{"text", text}, {"style", style}, {"answer", answer}, {"answered_by", source}});
  return answer;
}

}  // namespace hexaform
