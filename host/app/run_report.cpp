#include "run_report.h"

#include <algorithm>
#include <cctype>

namespace hexaform {

namespace {

std::string times(int n) { return n == 1 ? "once" : std::to_string(n) + " times"; }

std::string count(int n, const char* what) { return std::to_string(n) + " " + what; }

// The line with each run of digits as one '#'.
std::string withoutNumbers(const std::string& line) {
  std::string key;
  for (char c : line) {
    const bool digit = std::isdigit(static_cast<unsigned char>(c));
    if (!digit)
      key += c;
    else if (key.empty() || key.back() != '#')
      key += '#';
  }
  return key;
}

}  // namespace

void RunReport::add(Tally& tally, const std::string& line) {
  const std::string key = withoutNumbers(line);
  auto seen = std::find_if(tally.begin(), tally.end(), [&](const Kind& k) { return k.key == key; });
  if (seen == tally.end()) seen = tally.insert(tally.end(), Kind{key, line, 0, false});
  ++seen->count;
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

void RunReport::rendered(Outcome outcome, const std::string& failure,
                         const std::vector<std::string>& problems) {
  std::lock_guard lock(mutex_);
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
}

void RunReport::views(int kept, int written) {
  std::lock_guard lock(mutex_);
  counts_.kept += kept;
  counts_.written += written;
}

void RunReport::jobMessage() {
  std::lock_guard lock(mutex_);
  ++counts_.jobMessages;
}

RunReport::Counts RunReport::counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

std::vector<std::string> RunReport::summary() const {
  std::lock_guard lock(mutex_);
  const Counts& c = counts_;
  if (c.done + c.failed + c.stopped + c.jobMessages == 0) return {};
  std::vector<std::string> lines = linesOf(failures_, "render failed");
  for (std::string& line : linesOf(problems_, "render could not evaluate"))
    lines.push_back(std::move(line));
  std::string total = "renders: " + count(c.done, "done") + ", " + count(c.failed, "failed") +
                      ", " + count(c.stopped, "stopped");
  if (c.jobMessages)
    total +=
        ", " + count(c.jobMessages, c.jobMessages == 1 ? "job ended early" : "jobs ended early");
  if (c.kept)
    total +=
        "; views: " + count(c.kept, "kept") + " (finished before), " + count(c.written, "rendered");
  lines.push_back(total);
  return lines;
}

RunReport::Outcome reportOf(render::RenderStatus status) {
  switch (status) {
    case render::RenderStatus::Completed:
      return RunReport::Outcome::Done;
    case render::RenderStatus::Stopped:
      return RunReport::Outcome::Stopped;
    case render::RenderStatus::Failed:
      break;
  }
  return RunReport::Outcome::Failed;
}

}  // namespace hexaform
