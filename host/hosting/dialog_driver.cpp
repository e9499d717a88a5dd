#include "dialog_driver.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <limits>
#include <sstream>

#include "../gui/visible_tree.h"
#include "../image/image_files.h"
#include "host.h"

namespace hexaform {

using gui::Dialog;
using gui::Dialogs;
using gui::InputResult;
using gui::UserArea;

namespace {

using namespace std::chrono_literals;

// The words of a line: the command, then its arguments; `rest` is what follows the first two
// words, unquoted when it is one quoted text.
struct Words {
  std::string command, first, rest;
};

Words split(const std::string& text) {
  std::istringstream in(text);
  Words w;
  in >> w.command >> w.first;
  std::getline(in >> std::ws, w.rest);
  while (!w.rest.empty() && (w.rest.back() == ' ' || w.rest.back() == '\r')) w.rest.pop_back();
  if (w.rest.size() >= 2 && w.rest.front() == '"' && w.rest.back() == '"')
    w.rest = w.rest.substr(1, w.rest.size() - 2);
  return w;
}

// The image format a file's extension names.
const ImageFormat* formatOfExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const ImageFormat& f : imageFormats())
    if (extension == f.extension) return &f;
  return nullptr;
}

bool number(const std::string& text, int64_t& out) {
  if (text.empty()) return false;
  size_t used = 0;
  try {
    out = std::stoll(text, &used);
  } catch (const std::exception&) {
    return false;
  }
  return used == text.size();
}

// A dialog's serial or a gadget's ID: a number that fits, never one wrapped into range.
bool identifier(const std::string& text, int32_t& out) {
  int64_t n = 0;
  if (!number(text, n) || n < std::numeric_limits<int32_t>::min() ||
      n > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(n);
  return true;
}

}  // namespace

DialogDriver::DialogDriver(Host& host, std::ostream& out) : host_(host), out_(out) {
  host_.dialogs().setModalLoop([this](Dialog& d) { modal(d); });
}

DialogDriver::~DialogDriver() { host_.dialogs().setModalLoop(nullptr); }

Dialog* DialogDriver::current() {
  Dialogs& dialogs = host_.dialogs();
  if (Dialog* d = dialogs.bySerial(selected_); d && d->open) return d;
  const auto open = dialogs.openDialogs();
  return open.empty() ? nullptr : open.back();
}

void DialogDriver::attach(std::istream& in, bool prompt) {
  in_ = &in;
  prompt_ = prompt;
}

bool DialogDriver::run(std::istream& in, bool prompt) {
  attach(in, prompt);
  return runLines(in, prompt, [] { return false; });
}

bool DialogDriver::runLines(std::istream& in, bool prompt, const std::function<bool()>& until) {
  std::string text;
  while (!quit_ && ok_ && !until()) {
    if (prompt) out_ << "> " << std::flush;
    if (!std::getline(in, text)) break;
    std::string error;
    if (line(text, error)) continue;
    out_ << "error: " << error << "\n";
    if (!prompt) ok_ = false;
  }
  return ok_;
}

// A modal window takes the lines that follow until it is closed.
void DialogDriver::modal(Dialog& dialog) {
  const int32_t serial = dialog.serial;
  const int32_t before = selected_;
  selected_ = serial;
  auto closed = [&] {
    Dialog* d = host_.dialogs().bySerial(serial);
    return !d || !d->open;
  };
  if (in_) runLines(*in_, prompt_, closed);
  // Nothing left to read: the window is closed as its user would.
  if (!closed()) host_.dialogs().requestClose(dialog);
  if (!closed()) host_.dialogs().close(dialog);
  selected_ = before;
}

bool DialogDriver::line(const std::string& text, std::string& error) {
  const Words w = split(text);
  if (w.command.empty() || w.command[0] == '#') return true;
  Dialogs& dialogs = host_.dialogs();
  int64_t n = 0;
  if (w.command == "quit") {
    quit_ = true;
    return true;
  }
  if (w.command == "dialogs") {
    for (Dialog* d : dialogs.openDialogs())
      out_ << d->serial << " (" << d->pluginId << "." << d->subId << ") \"" << d->title << "\"\n";
    return true;
  }
  if (w.command == "answer") {
    if (host_.messageBoxes().script(w.first)) return true;
    error = "not an answer: " + w.first;
    return false;
  }
  if (w.command == "wait") {
    if (!number(w.first, n) || n < 0) {
      error = "wait takes milliseconds";
      return false;
    }
    turnFor(n);
    return true;
  }
  if (w.command == "wait-jobs") return waitJobs();
  if (w.command == "select") {
    int32_t serial = 0;
    Dialog* d = identifier(w.first, serial) ? dialogs.bySerial(serial) : nullptr;
    if (!d || !d->open) {
      error = "no open dialog " + w.first;
      return false;
    }
    selected_ = d->serial;
    return true;
  }
  Dialog* d = current();
  if (!d) {
    error = "no dialog is open";
    return false;
  }
  if (w.command == "show") {
    out_ << visibleTree(*d,
                        [&](int32_t serial) -> const Dialog* { return dialogs.bySerial(serial); });
    return true;
  }
  if (w.command == "tick") {
    if (!number(w.first.empty() ? "1" : w.first, n) || n < 1) {
      error = "tick takes a count";
      return false;
    }
    return tick(*d, n, error);
  }
  if (w.command == "draw" || w.command == "click" || w.command == "save-area")
    return areaLine(*d, w.command, w.first, w.rest, error);
  InputResult result = InputResult::Done;
  if (w.command == "close") {
    result = dialogs.requestClose(*d);
  } else if (w.command == "press" || w.command == "type") {
    int32_t id = 0;
    if (!identifier(w.first, id)) {
      error = w.command + " takes a gadget ID";
      return false;
    }
    result = w.command == "press" ? dialogs.press(*d, id) : dialogs.type(*d, id, w.rest);
  } else {
    error = "unknown command " + w.command;
    return false;
  }
  if (result == InputResult::Done) return true;
  error = text + ": " + gui::describe(result);
  return false;
}

// Lines on a user area: `draw ID`, `click ID X Y`, `save-area ID FILE`.
bool DialogDriver::areaLine(Dialog& dialog, const std::string& command, const std::string& first,
                            const std::string& rest, std::string& error) {
  const Words w{command, first, rest};
  Dialogs& dialogs = host_.dialogs();
  int32_t id = 0;
  Dialog* holder = identifier(w.first, id) ? &dialogs.holderOf(dialog, id) : nullptr;
  UserArea* area = holder ? dialogs.areaOf(*holder, id) : nullptr;
  if (!area || !area->started) {
    error = w.command + " " + w.first + ": no user area is shown there";
    return false;
  }
  if (w.command == "draw") {
    dialogs.drawArea(*area);
    return true;
  }
  if (w.command == "click") {
    std::istringstream at(w.rest);
    int32_t x = 0, y = 0;
    if (!(at >> x >> y)) {
      error = "click takes a gadget ID and a point";
      return false;
    }
    dialogs.clickArea(*area, x, y);
    return true;
  }
  if (w.rest.empty()) {
    error = "save-area takes a gadget ID and a file";
    return false;
  }
  const ImageFormat* format = formatOfExtension(w.rest);
  if (!format || writeImage(area->canvas.pixels(), w.rest, *format, false) != IMAGERESULT_OK) {
    error = "cannot write " + w.rest;
    return false;
  }
  out_ << "saved " << w.rest << "\n";
  return true;
}

// Lets the dialog's own timer tick `count` times, the loop running everything else meanwhile.
bool DialogDriver::tick(Dialog& dialog, int64_t count, std::string& error) {
  Dialogs& dialogs = host_.dialogs();
  const auto start = dialogs.timer(dialog);
  if (!start) {
    error = "the dialog runs no timer";
    return false;
  }
  const int32_t serial = dialog.serial;
  const int64_t target = start->ticks + count;
  auto done = [&] {
    Dialog* d = dialogs.bySerial(serial);
    const auto t = d ? dialogs.timer(*d) : std::nullopt;
    return !t || t->ticks >= target;
  };
  const auto limit = std::chrono::milliseconds(start->ms * count) + 10s;
  if (host_.events().runUntil(done, limit)) return true;
  error = "the timer did not tick " + std::to_string(count) + " times";
  return false;
}

void DialogDriver::turnFor(int64_t ms) {
  host_.events().runUntil([] { return false; }, std::chrono::milliseconds(ms));
}

bool DialogDriver::waitJobs() {
  auto idle = [&] { return host_.threads().running() == 0; };
  while (!host_.events().runUntil(idle, 100ms)) {
  }
  return true;
}

}  // namespace hexaform
