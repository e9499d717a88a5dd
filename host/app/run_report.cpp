/*
 * Counts the renders, files and jobs of a run under one lock and turns them into the closing
 * summary. Faults are tallied by their text with the numbers folded, so that one fault met in many
 * frames takes one line. The place and outcome of the last render decide what a stopped job has to
 * say. The private text helpers take no lock and rely on their callers to hold it.
 */
#include "run_report.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace hexaform {

namespace {

std::string times(int n) { return n == 1 ? "once" : std::to_string(n) + " times"; }

std::string count(int n, const char* what) { return std::to_string(n) + " " + what; }

// The line with each run of digits as one '#'.
std::string withoutNumbers(const std::string& line) {
  std::string key;
  for (char c : line) {
    // The cast matters: isdigit is undefined for negative values, which bytes beyond ASCII can
    // have as plain char.
    const bool digit = std::isdigit(static_cast<unsigned char>(c));
    if (!digit)
      key += c;
    else if (key.empty() || key.back() != '#')
      key += '#';
  }
  return key;
}

// The deepest folder holding both.
std::filesystem::path commonFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::filesystem::path common;
  // Whole path elements are compared, so /out/a1 and /out/a2 share /out and not /out/a.
  for (auto i = a.begin(), j = b.begin(); i != a.end() && j != b.end() && *i == *j; ++i, ++j)
    common /= *i;
  return common;
}

}  // namespace

void RunReport::add(Tally& tally, const std::string& line) {
  const std::string key = withoutNumbers(line);
  auto seen = std::find_if(tally.begin(), tally.end(), [&](const Kind& k) { return k.key == key; });
  // New kinds go to the end, which lists them in the order they first came. The count starts at 0
  // because the next line adds this one.
  if (seen == tally.end()) seen = tally.insert(tally.end(), Kind{key, line, 0, false});
  ++seen->count;
  // Stays false while the line repeats word for word; one differing number sets it for good.
  seen->varied = seen->varied || line != seen->first;
}

std::vector<std::string> RunReport::linesOf(const Tally& tally, const std::string& what) {
  std::vector<std::string> lines;
  for (const Kind& k : tally) {
    std::string line = what + " " + times(k.count) + ": " + k.first;
    if (k.varied) line += " (the first of several that differ only in their numbers)";
    lines.push_back(line);
  }
  return lines;
}

void RunReport::starting() {
  std::lock_guard lock(mutex_);
  if (!start_) start_ = std::chrono::steady_clock::now();
}

bool RunReport::rendered(Outcome outcome, const std::string& failure,
                         const std::vector<std::string>& problems, const RenderOutput& output) {
  std::lock_guard lock(mutex_);
  // Each render moves the end, so the time given runs from the first start to the latest finish,
  // pauses included.
  end_ = std::chrono::steady_clock::now();
  // One render of several frames is enough to make the summary speak of sequences for the whole
  // run.
  sequences_ = sequences_ || output.frames > 1;
  lastPlace_ = output.place;
  // Worked out before lastStopped_ is overwritten: of several stops in a row, only the first
  // answers true.
  const bool newStop = outcome == Outcome::Stopped && !lastStopped_;
  lastStopped_ = outcome == Outcome::Stopped;
  switch (outcome) {
    case Outcome::Done:
      ++counts_.done;
      break;
    case Outcome::Failed:
      ++counts_.failed;
      add(failures_, failure);
      break;
    case Outcome::Stopped:
      ++counts_.stopped;
      break;
  }
  for (const std::string& p : problems) add(problems_, p);
  return newStop;
}

void RunReport::file(const std::filesystem::path& file, render::FrameFile what) {
  std::lock_guard lock(mutex_);
  if (what == render::FrameFile::Kept) {
    // Kept files were not written now, so they affect neither the file count nor the folder.
    ++counts_.kept;
    return;
  }
  ++counts_.files;
  // Made absolute and normal first, since commonFolder compares names only: "a/../b" has to match
  // "b".
  const auto folder = std::filesystem::absolute(file).lexically_normal().parent_path();
  // Files in /out/a and then /out/b leave /out. Every counted file sets the folder, and
  // writtenText depends on that when it reads folder_.
  folder_ = folder_ ? commonFolder(*folder_, folder) : folder;
}

void RunReport::jobMessage() {
  std::lock_guard lock(mutex_);
  ++counts_.jobMessages;
}

std::optional<std::string> RunReport::jobStopped() {
  std::lock_guard lock(mutex_);
  ++counts_.jobsStopped;
  // If the last render was itself stopped, rendered has already answered for that stop, so no
  // second message is made.
  if (lastStopped_) return std::nullopt;
  const std::string where = lastPlace_.empty() ? "before its first render" : "after " + lastPlace_;
  return "render stopped " + where + "; " + filesText();
}

std::string RunReport::filesWritten() const {
  std::lock_guard lock(mutex_);
  return filesText();
}

std::string RunReport::filesText() const {
  return std::to_string(counts_.files) + (counts_.files == 1 ? " file" : " files") + " written";
}

RunReport::Counts RunReport::counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

std::vector<std::string> RunReport::summary() const {
  std::lock_guard lock(mutex_);
  const Counts& c = counts_;
  // Written or kept files alone make no summary; it takes a render or a job event.
  if (c.done + c.failed + c.stopped + c.jobMessages + c.jobsStopped == 0) return {};
  std::vector<std::string> lines = linesOf(failures_, "render failed");
  for (std::string& line : linesOf(problems_, "render could not evaluate"))
    lines.push_back(std::move(line));
  // Done, failed and stopped are shown even at 0, the parts after them only when they occurred.
  std::string total = "renders: " + std::to_string(c.done) + " " + unit(c.done) + " done, " +
                      count(c.failed, "failed") + ", " + count(c.stopped, "stopped");
  if (c.jobsStopped)
    total += ", " + count(c.jobsStopped, c.jobsStopped == 1 ? "job stopped" : "jobs stopped");
  if (c.jobMessages)
    total +=
        ", " + count(c.jobMessages, c.jobMessages == 1 ? "job ended early" : "jobs ended early");
  if (c.kept)
    total += "; " + count(int(c.kept), c.kept == 1 ? "file" : "files") + " kept (finished before)";
  lines.push_back(total + writtenText());
  return lines;
}

std::string RunReport::unit(int count) const {
  if (sequences_) return count == 1 ? "sequence" : "sequences";
  return count == 1 ? "view" : "views";
}

// "; 88 files written to FOLDER in 12.3 s", the parts the run has.
std::string RunReport::writtenText() const {
  std::string text;
  if (counts_.files) text += "; " + filesText() + " to " + folder_->string();
  // Without a finished render there is no end, and the time is left out.
  if (start_ && end_) {
    char took[32];
    std::snprintf(took, sizeof took, " in %.1f s",
                  std::chrono::duration<double>(*end_ - *start_).count());
    text += took;
  }
  return text;
}

RunReport::Outcome reportOf(render::RenderStatus status) {
  switch (status) {
    case render::RenderStatus::Completed:
      return RunReport::Outcome::Done;
    case render::RenderStatus::Stopped:
      return RunReport::Outcome::Stopped;
    case render::RenderStatus::Failed:
      // Leaves the switch for the last return, which also takes any value outside the enumeration
      // as failed.
      break;
  }
  return RunReport::Outcome::Failed;
}

}  // namespace hexaform
