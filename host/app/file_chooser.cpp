/*
 * Answers a request for a path from the first source available: a queued script answer, the
 * window's presenter, the terminal, or none. The request and an empty outcome are printed to the
 * console, and the outcome is journaled with its source. The mutex guards the queue and the
 * presenter, and stays held during a terminal question so that two threads do not ask at once.
 */
#include "file_chooser.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "console.h"
#include "hxf_service_codes.h"
#include "journal.h"

namespace hexaform {

namespace {

const char* whatIsChosen(int mode) {
  switch (mode) {
    case FILESELECT_SAVE:
      return "a file to save";
    case FILESELECT_DIRECTORY:
      return "a folder";
    default:
      return "a file to open";
  }
}

// A name to save under gets the suffix the caller asks for when it lacks it.
std::string withSuffix(std::string path, const FileChooser::Request& request) {
  if (request.mode != FILESELECT_SAVE || request.suffix.empty()) return path;
  // With suffix "png", "shot" becomes "shot.png" and "shot.v2" becomes "shot.v2.png", while
  // "shot.png" stays. The comparison is case-sensitive, so "shot.PNG" gains a second suffix.
  if (std::filesystem::path(path).extension() != "." + request.suffix) path += "." + request.suffix;
  return path;
}

}  // namespace

FileChooser::FileChooser(Console& console, Journal& journal, bool terminal)
    : console_(console), journal_(journal), terminal_(terminal) {}

void FileChooser::script(std::string path) {
  std::lock_guard lock(mutex_);
  scripted_.push_back(std::move(path));
}

// An empty presenter turns the window off again, and choose() falls through to the terminal.
void FileChooser::setPresenter(Presenter presenter) {
  std::lock_guard lock(mutex_);
  presenter_ = std::move(presenter);
}

std::optional<std::string> FileChooser::askAtTerminal() {
  std::fputs("  path (empty for none): ", stdout);
  std::fflush(stdout);
  std::string line;
  // End of input counts as no choice, just like an empty line.
  if (!std::getline(std::cin, line) || line.empty()) return std::nullopt;
  return line;
}

std::optional<std::string> FileChooser::choose(const Request& request) {
  std::unique_lock lock(mutex_);
  console_.print("[choose " + std::string(whatIsChosen(request.mode)) + "] " + request.title);
  std::optional<std::string> chosen;
  std::string source;
  if (!scripted_.empty()) {
    // An empty entry still uses up its turn: it means "nothing chosen" and no other source is
    // asked.
    if (!scripted_.front().empty()) chosen = scripted_.front();
    scripted_.pop_front();
    source = "script";
  } else if (presenter_) {
    // The window asks on its own thread; a file asked for there meanwhile must not wait for
    // this lock.
    Presenter presenter = presenter_;
    lock.unlock();
    chosen = presenter(request);
    // Taken again because the common unlock() below throws on a lock that is not owned.
    lock.lock();
    source = "window";
  } else if (terminal_) {
    chosen = askAtTerminal();
    source = "terminal";
  } else {
    source = "default";
  }
  lock.unlock();
  if (chosen) chosen = withSuffix(*chosen, request);
  if (!chosen) console_.print("  nothing chosen");
  // The journal shows no choice as an empty path; answered_by tells which source gave it.
  journal_.record("file-select", {{"title", request.title},
                                  {"mode", request.mode},
                                  {"type", request.type},
                                  {"chosen", chosen.value_or("")},
                                  {"answered_by", source}});
  return chosen;
}

}  // namespace hexaform
