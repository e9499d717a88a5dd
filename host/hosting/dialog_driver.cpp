/*
 * Works plug-in dialogs from lines of text. Each line is split into words, looked up in a table of
 * verbs and run against the host or the selected dialog, with failures passed back as text. A
 * modal dialog starts a nested reading loop on the same input, so the lines after the one that
 * opened it go to the modal window until it closes. The nested and outer loops share the quit and
 * failure flags, so either flag ends them all. Dialogs are remembered by serial and looked up
 * again, as running a line may close them.
 */
#include "dialog_driver.h"

#include <algorithm>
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

// For example, type 12 "a b" gives the command type, the first word 12 and the rest a b.
Words split(const std::string& text) {
  std::istringstream in(text);
  Words w;
  in >> w.command >> w.first;
  std::getline(in >> std::ws, w.rest);
  while (!w.rest.empty() && (w.rest.back() == ' ' || w.rest.back() == '\r')) w.rest.pop_back();
  // Trailing blanks are already gone, so a closing quote is the last character here. The size
  // check keeps a lone quote from being taken as both ends.
  if (w.rest.size() >= 2 && w.rest.front() == '"' && w.rest.back() == '"')
    w.rest = w.rest.substr(1, w.rest.size() - 2);
  return w;
}

// Accepts a word only when all of it is a number: 12px parses as 12 but uses 2 of its 4
// characters, so it is refused. Text without digits and values beyond 64 bits make stoll throw.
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
  // The loop holds this driver's address, which is why the destructor takes it out again. The host
  // must outlive the driver.
  host_.dialogs().setModalLoop([this](Dialog& d) { modal(d); });
}

DialogDriver::~DialogDriver() { host_.dialogs().setModalLoop(nullptr); }

// The selection is looked up by serial on each call, so one that has closed or gone falls through
// to the last entry of the open dialogs.
Dialog* DialogDriver::current() {
  Dialogs& dialogs = host_.dialogs();
  if (Dialog* d = dialogs.bySerial(selected_); d && d->open) return d;
  const auto open = dialogs.openDialogs();
  return open.empty() ? nullptr : open.back();
}

void DialogDriver::attach(std::istream& in, bool prompt) {
  // Only the address is kept: the stream must live as long as a modal window may read from it.
  in_ = &in;
  prompt_ = prompt;
}

bool DialogDriver::run(std::istream& in, bool prompt) {
  attach(in, prompt);
  return runLines(in, prompt, [] { return false; });
}

bool DialogDriver::runLines(std::istream& in, bool prompt, const std::function<bool()>& until) {
  std::string text;
  // The end condition is tested before a line is read, so the line after the one that closed a
  // modal window is left for the outer loop.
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
  // The serial is taken first because a line may destroy the dialog. The check below finds it anew
  // each time, and the reference is used only after the check has found it still open.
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
  // A request can leave the window open, so it is then closed outright; the caller of a modal
  // window gets control back only after this.
  if (!closed()) host_.dialogs().close(dialog);
  selected_ = before;
}

namespace {
// One line as the driver reads it, and where its verb puts what went wrong.
struct Line {
  // The text and the error are references to the arguments of the call that reads the line, so a
  // Line must not outlive that call.
  const std::string& text;
  Words words;
  std::string& error;

  // The false it returns lets a verb report and give up in one return statement.
  bool fail(std::string what) const {
    error = std::move(what);
    return false;
  }
  // An input that did not reach the dialog fails with the line and the reason.
  bool reached(InputResult result) const {
    return result == InputResult::Done || fail(text + ": " + gui::describe(result));
  }
};
}  // namespace

bool DialogDriver::line(const std::string& text, std::string& error) {
  const Line line{text, split(text), error};
  const Words& w = line.words;
  // Blank lines and # comments succeed without doing anything, so they do not stop a script.
  if (w.command.empty() || w.command[0] == '#') return true;
  struct Verb {
    const char* name;
    bool onDialog;  // works on the selected dialog, which must be open
    bool (*run)(DialogDriver& self, const Line& line, Dialog* dialog);
  };
  // Lines on a user area share one reader.
  const auto area = [](DialogDriver& self, const Line& l, Dialog* d) {
    // The dialog can be dereferenced because each verb using this reader is marked as needing one.
    return self.areaLine(*d, l.words.command, l.words.first, l.words.rest, l.error);
  };
  // Built once and shared by all drivers, so the entries capture nothing and get the driver as an
  // argument.
  static const Verb kVerbs[] = {
      {"quit", false,
       [](DialogDriver& self, const Line&, Dialog*) {
         self.quit_ = true;
         return true;
       }},
      {"dialogs", false,
       [](DialogDriver& self, const Line&, Dialog*) {
         for (Dialog* d : self.host_.dialogs().openDialogs())
           self.out_ << d->serial << " (" << d->pluginId << "." << d->subId << ") \"" << d->title
                     << "\"\n";
         return true;
       }},
      {"answer", false,
       [](DialogDriver& self, const Line& l, Dialog*) {
         return self.host_.messageBoxes().script(l.words.first) ||
                l.fail("not an answer: " + l.words.first);
       }},
      {"wait", false,
       [](DialogDriver& self, const Line& l, Dialog*) {
         int64_t ms = 0;
         if (!number(l.words.first, ms) || ms < 0) return l.fail("wait takes milliseconds");
         self.turnFor(ms);
         return true;
       }},
      {"wait-jobs", false,
       [](DialogDriver& self, const Line&, Dialog*) { return self.waitJobs(); }},
      {"select", false,
       [](DialogDriver& self, const Line& l, Dialog*) {
         int32_t serial = 0;
         Dialog* d =
             identifier(l.words.first, serial) ? self.host_.dialogs().bySerial(serial) : nullptr;
         // A word that is no number and a serial of a closed dialog end in the same failure, and
         // the earlier selection stays.
         if (!d || !d->open) return l.fail("no open dialog " + l.words.first);
         self.selected_ = d->serial;
         return true;
       }},
      {"show", true,
       [](DialogDriver& self, const Line&, Dialog* d) {
         Dialogs& dialogs = self.host_.dialogs();
         self.out_ << visibleTree(
             *d, [&](int32_t serial) -> const Dialog* { return dialogs.bySerial(serial); });
         return true;
       }},
      {"tick", true,
       [](DialogDriver& self, const Line& l, Dialog* d) {
         int64_t count = 0;
         // A bare tick means one; tick 0 is refused.
         if (!number(l.words.first.empty() ? "1" : l.words.first, count) || count < 1)
           return l.fail("tick takes a count");
         return self.tick(*d, count, l.error);
       }},
      {"draw", true, area},
      {"click", true, area},
      {"save-area", true, area},
      {"close", true,
       [](DialogDriver& self, const Line& l, Dialog* d) {
         return l.reached(self.host_.dialogs().requestClose(*d));
       }},
      {"press", true,
       [](DialogDriver& self, const Line& l, Dialog* d) {
         int32_t id = 0;
         if (!identifier(l.words.first, id)) return l.fail("press takes a gadget ID");
         return l.reached(self.host_.dialogs().press(*d, id));
       }},
      {"type", true,
       [](DialogDriver& self, const Line& l, Dialog* d) {
         int32_t id = 0;
         if (!identifier(l.words.first, id)) return l.fail("type takes a gadget ID");
         return l.reached(self.host_.dialogs().type(*d, id, l.words.rest));
       }},
  };
  const Verb* verb = std::find_if(std::begin(kVerbs), std::end(kVerbs),
                                  [&](const Verb& v) { return w.command == v.name; });
  if (verb == std::end(kVerbs)) return line.fail("unknown command " + w.command);
  // A verb that needs no dialog gets null here, even when one is open.
  Dialog* d = verb->onDialog ? current() : nullptr;
  if (verb->onDialog && !d) return line.fail("no dialog is open");
  return verb->run(*this, line, d);
}

// Lines on a user area: `draw ID`, `click ID X Y`, `save-area ID FILE`.
bool DialogDriver::areaLine(Dialog& dialog, const std::string& command, const std::string& first,
                            const std::string& rest, std::string& error) {
  const Words w{command, first, rest};
  Dialogs& dialogs = host_.dialogs();
  int32_t id = 0;
  // The area is looked up in the dialog that holderOf names for the gadget, which need not be the
  // selected one.
  Dialog* holder = identifier(w.first, id) ? &dialogs.holderOf(dialog, id) : nullptr;
  UserArea* area = holder ? dialogs.areaOf(*holder, id) : nullptr;
  // An area bound to a gadget but not yet started in an open window counts as not shown.
  if (!area || !area->started) {
    error = w.command + " " + w.first + ": no user area is shown there";
    return false;
  }
  if (w.command == "draw") {
    dialogs.drawArea(*area);
    return true;
  }
  if (w.command == "click") {
    // For click 5 10 20 the rest is 10 20, read as x and y.
    std::istringstream at(w.rest);
    int32_t x = 0, y = 0;
    if (!(at >> x >> y)) {
      error = "click takes a gadget ID and a point";
      return false;
    }
    dialogs.clickArea(*area, x, y);
    return true;
  }
  // Only save-area is left from here on. The file's extension picks the image format, and an
  // unknown one fails like a write that did not succeed.
  if (w.rest.empty()) {
    error = "save-area takes a gadget ID and a file";
    return false;
  }
  const codec::ImageFormat* format = codec::formatOfExtension(codec::lowerExtension(w.rest));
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
  // The target is a total, not a count from zero: a timer at 7 ticks asked for 3 more is done at
  // 10.
  const int64_t target = start->ticks + count;
  auto done = [&] {
    Dialog* d = dialogs.bySerial(serial);
    const auto t = d ? dialogs.timer(*d) : std::nullopt;
    // A dialog that has gone or a timer that has stopped also ends the wait, and the line then
    // succeeds, since no further tick can come.
    return !t || t->ticks >= target;
  };
  // Allows the nominal time plus ten seconds: 3 ticks of 200 ms may take up to 10.6 seconds.
  const auto limit = std::chrono::milliseconds(start->ms * count) + 10s;
  if (host_.events().runUntil(done, limit)) return true;
  error = "the timer did not tick " + std::to_string(count) + " times";
  return false;
}

void DialogDriver::turnFor(int64_t ms) {
  // The condition never holds, so the events are turned for the whole time given.
  host_.events().runUntil([] { return false; }, std::chrono::milliseconds(ms));
}

bool DialogDriver::waitJobs() {
  auto idle = [&] { return host_.threads().running() == 0; };
  // Waits in slices of 100 ms with no overall limit, so a job that never ends keeps this line
  // waiting.
  while (!host_.events().runUntil(idle, 100ms)) {
  }
  return true;
}

}  // namespace hexaform
