/*
 * Writes text to standard output while keeping a status line below it on a terminal, and journals
 * texts and status changes. Printing erases the status line, writes the text and draws the status
 * again; the status setters change status_ and redraw. The mutex guards the status and the writes
 * to standard output, and is let go before the journal is called.
 */
#include "console.h"

#include <algorithm>
#include <cstdio>

#include "journal.h"

namespace hexaform {

Console::Console(Journal& journal, bool terminal) : journal_(journal), terminal_(terminal) {}

// The caller holds mutex_, as for drawStatus. The sequence returns to the start of the line and
// clears it.
void Console::eraseStatus() {
  if (!statusShown_) return;
  std::fputs("\r\033[2K", stdout);
  statusShown_ = false;
}

void Console::drawStatus() {
  // After text without a line end the status would be glued to that text, and erasing it later
  // would wipe the text too.
  if (!terminal_ || midLine_) return;
  eraseStatus();
  if (status_.text.empty() && status_.percent < 0 && !status_.spinning) return;
  std::string line = status_.text;
  if (status_.percent >= 0) {
    const int width = 30;
    // Rounds down: 33 percent fills 9 of the 30 places and leaves 21 dots.
    int filled = status_.percent * width / 100;
    line += " [" + std::string(filled, '#') + std::string(width - filled, '.') + "] " +
            std::to_string(status_.percent) + "%";
  } else if (status_.spinning) {
    line += " ...";
  }
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
  statusShown_ = true;
}

void Console::print(const std::string& text) {
  {
    std::lock_guard lock(mutex_);
    eraseStatus();
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    midLine_ = false;
    drawStatus();
  }
  journal_.record("console", {{"text", text}});
}

void Console::printNoLineEnd(const std::string& text) {
  {
    std::lock_guard lock(mutex_);
    eraseStatus();
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    midLine_ = !text.empty() && text.back() != '\n';
  }
  journal_.record("console", {{"text", text}, {"line_end", false}});
}

void Console::debug(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  journal_.record("debug", {{"text", text}});
}

void Console::setStatusText(const std::string& text) {
  {
    std::lock_guard lock(mutex_);
    status_.text = text;
    drawStatus();
  }
  journal_.record("status-text", {{"text", text}});
}

void Console::setStatusBar(int percent) {
  // The clamp keeps a negative value from reading as -1, which means no bar, and keeps the fill
  // within the bar's width.
  percent = std::clamp(percent, 0, 100);
  {
    std::lock_guard lock(mutex_);
    status_.percent = percent;
    status_.spinning = false;
    drawStatus();
  }
  journal_.record("status-bar", {{"percent", percent}});
}

void Console::setStatusSpin() {
  {
    std::lock_guard lock(mutex_);
    status_.spinning = true;
    status_.percent = -1;
    drawStatus();
  }
  journal_.record("status-spin");
}

void Console::clearStatus() {
  {
    std::lock_guard lock(mutex_);
    status_ = Status{};
    eraseStatus();
    std::fflush(stdout);
  }
  journal_.record("status-clear");
}

Console::Status Console::status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

}  // namespace hexaform
