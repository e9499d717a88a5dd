// What the renders and jobs of a run came to: renders done, failed and stopped, the failures
// each once with how often it happened, and the jobs that ended early with a message of their
// own. The command line sums a run up from it and takes its exit code from it. Lines that differ
// only in their numbers (the same fault in the folder of each camera, in each frame) count as
// one.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "render/renderer.h"

namespace hexaform {

class RunReport {
 public:
  enum class Outcome { Done, Failed, Stopped };

  // One render call: how it ended, why it failed, and the problems of its scene evaluation.
  void rendered(Outcome outcome, const std::string& failure,
                const std::vector<std::string>& problems);
  // Views a resumed render kept, finished before, and the views it wrote.
  void views(int kept, int written);
  // A job told the user something in a message box: it ended early (a missing camera, no
  // output path, a rate it cannot walk).
  void jobMessage();

  struct Counts {
    int done = 0, failed = 0, stopped = 0, jobMessages = 0;
    int kept = 0, written = 0;  // views
  };
  Counts counts() const;
  // Each distinct failure and problem once, with its count, then the line of counts; nothing
  // when nothing was rendered and no job spoke.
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

  mutable std::mutex mutex_;
  Counts counts_;
  Tally failures_, problems_;
};

// How a render call that ended with `status` counts in the run.
RunReport::Outcome reportOf(render::RenderStatus status);

}  // namespace hexaform
