/*
 * Writes console text to standard output and keeps a progress line below it on a terminal.
 * Printing erases that line, writes the text and draws the line again, while the status setters
 * change the shared state and redraw. A mutex guards the state and the drawing; journal entries
 * are recorded after it is released, since a journal listener runs on the same thread and may ask
 * for status().
 */
#include "console.h"

#include <algorithm>
#include <cstdio>

#include "journal.h"

namespace hexaform {

namespace {

// Rounds to the nearest second: 59.6 becomes 60 and shows as "1:00", and 3725 shows as "1:02:05".
std::string clockText(double seconds) {
  const long s = long(seconds + 0.5);
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  return text;
}

}  // namespace

std::string timesOf(const Console::Status& status) {
  if (status.elapsed < 0) return {};
  std::string text = clockText(status.elapsed) + " elapsed";
  if (status.remaining >= 0) text += ", " + clockText(status.remaining) + " left";
  return text;
}

Console::Console(Journal& journal, bool terminal) : journal_(journal), terminal_(terminal) {}

// Takes no lock itself: both callers, drawStatus() and status(), already hold the mutex.
Console::Status Console::timed() const {
  Status s = status_;
  if (!barShown_ || s.percent < 0) return s;
  s.elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - *barShown_).count();
  // Assumes a steady pace: 12 s at 25 percent gives 12 * 75 / 25 = 36 s left. At 0 percent there
  // is no pace to divide by, so it stays -1.
  if (s.percent > 0) s.remaining = s.elapsed * (100 - s.percent) / s.percent;
  return s;
}

// statusShown_ is set solely by drawing on a terminal, so redirected output gets no escape codes.
void Console::eraseStatus() {
  if (!statusShown_) return;
  std::fputs("\r\033[2K", stdout);
  statusShown_ = false;
}

void Console::drawStatus() {
  // After text without a line end the cursor shares its line with that text, and the next erase
  // would wipe both.
  if (!terminal_ || midLine_) return;
  eraseStatus();
  if (status_.text.empty() && status_.percent < 0 && !status_.spinning) return;
  std::string line = status_.text;
  if (status_.percent >= 0) {
    const int width = 30;
    // 45 percent fills 45 * 30 / 100 = 13 cells and leaves 17 dots. The clamp in setStatusBar()
    // keeps both counts from going negative.
    int filled = status_.percent * width / 100;
    line += " [" + std::string(filled, '#') + std::string(width - filled, '.') + "] " +
            std::to_string(status_.percent) + "%";
    if (const std::string times = timesOf(timed()); !times.empty()) line += " " + times;
  } else if (status_.spinning) {
    line += " ...";
  }
  std::fputs(line.c_str(), stdout);
  // The line has no newline, so it could otherwise sit in the buffer unseen.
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
    // Holds back the status line until the text's line is finished.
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
    // An empty text leaves the note standing; a real one replaces it.
    if (!text.empty()) status_.note.clear();
    drawStatus();
  }
  journal_.record("status-text", {{"text", text}});
}

void Console::setStatusBar(int percent) {
  percent = std::clamp(percent, 0, 100);
  {
    std::lock_guard lock(mutex_);
    // Set on the first call after a clear, so elapsed time covers the whole bar rather than the
    // latest step.
    if (!barShown_) barShown_ = std::chrono::steady_clock::now();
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
    // Everything but the note returns to its default, percent to -1 included.
    status_ = Status{.note = status_.note};
    barShown_.reset();
    eraseStatus();
    std::fflush(stdout);
  }
  journal_.record("status-clear");
}

// Nothing is redrawn, as the drawn line leaves the note out; it is read through status().
void Console::noteStatus(const std::string& text) {
  {
    std::lock_guard lock(mutex_);
    status_.note = text;
  }
  journal_.record("status-note", {{"text", text}});
}

Console::Status Console::status() const {
  std::lock_guard lock(mutex_);
  return timed();
}

}  // namespace hexaform
