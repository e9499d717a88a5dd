#include "run_report.h"

#include <algorithm>

namespace hexaform {

namespace {

std::string times(int n) { return n == 1 ? "once" : std::to_string(n) + " times"; }

std::string count(int n, const char* what) { return std::to_string(n) + " " + what; }

}  // namespace

void RunReport::add(Tally& tally, const std::string& line) {
  auto seen = std::find_if(tally.begin(), tally.end(), [&](const auto& t) { return t.first == line; });
  if (seen == tally.end())
    tally.emplace_back(line, 1);
  else
    ++seen->second;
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
  std::vector<std::string> lines;
  for (const auto& [text, n] : failures_) lines.push_back("render failed " + times(n) + ": " + text);
  for (const auto& [text, n] : problems_)
    lines.push_back("render could not evaluate " + times(n) + ": " + text);
  std::string total = "renders: " + count(c.done, "done") + ", " + count(c.failed, "failed") +
                      ", " + count(c.stopped, "stopped");
  if (c.jobMessages)
    total += ", " + count(c.jobMessages, c.jobMessages == 1 ? "job ended early" : "jobs ended early");
  lines.push_back(total);
  return lines;
}

}  // namespace hexaform
