// What the renders and jobs of a run came to: renders done, failed and stopped, the failures
// each once with how often it happened, and the jobs that ended early with a message of their
// own. The command line sums a run up from it and takes its exit code from it. Lines that differ
// only in their numbers (the same fault in the folder of each camera, in each frame) count as
// one.
#pragma once

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "render/renderer.h"
#include "render/sequence.h"

namespace hexaform {

// What one render call gave: how many frames it planned and where it was ("frame 3, camera
// Oculane Camera 5"); its files are told one by one as it writes or keeps them.
struct RenderOutput {
  std::size_t frames = 1;
  std::string place;
};

class RunReport {
 public:
  enum class Outcome { Done, Failed, Stopped };

  // A render call begins: the run's render time counts from the first.
  void starting();
  // One render call: how it ended, why it failed, and the problems of its scene evaluation.
  // True when it stopped after one that did not: the stop to tell the user of (the renders a
  // job still calls after a stop return at once, stopped as well).
  bool rendered(Outcome outcome, const std::string& failure,
                const std::vector<std::string>& problems, const RenderOutput& output = {});
  // A file a render wrote, or kept as finished before by an earlier run.
  void file(const std::filesystem::path& file, render::FrameFile what);
  // A job told the user something in a message box: it ended early (a missing camera, no
  // output path, a rate it cannot walk).
  void jobMessage();
  // A job ended because its own break test said stop (Escape) between its renders: the line
  // that says where, unless its last render had stopped and said so already.
  std::optional<std::string> jobStopped();
  // "26 files written", the run's so far.
  std::string filesWritten() const;

  struct Counts {
    int done = 0, failed = 0, stopped = 0, jobMessages = 0, jobsStopped = 0;
    std::size_t files = 0, kept = 0;
  };
  Counts counts() const;
  // Each distinct failure and problem once, with its count, then the line of counts in the unit
  // the renders had (views of one frame each, or sequences), with the time from the first
  // render's start to the last one's end and the folder the files went to; nothing when nothing
  // was rendered and no job spoke.
  std::vector<std::string> summary() const;

 private:
  // Lines in the order first seen: the first of its kind, how often the kind came, and whether
  // other lines of the kind came.
  struct Kind {
    std::string key, first;
    int count = 0;
    bool varied = false;
  };
  using Tally = std::vector<Kind>;
  static std::vector<std::string> linesOf(const Tally& tally, const std::string& what);
  static void add(Tally& tally, const std::string& line);

  std::string unit(int count) const;
  std::string writtenText() const;
  std::string filesText() const;

  mutable std::mutex mutex_;
  Counts counts_;
  Tally failures_, problems_;
  bool sequences_ = false;  // a render planned more than one frame
  std::string lastPlace_;
  bool lastStopped_ = false;
  std::optional<std::chrono::steady_clock::time_point> start_, end_;
  std::optional<std::filesystem::path> folder_;  // holds every file written
};

// How a render call that ended with `status` counts in the run.
RunReport::Outcome reportOf(render::RenderStatus status);

}  // namespace hexaform
