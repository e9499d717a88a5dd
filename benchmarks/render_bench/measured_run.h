// A program run to its end as a separate process, timed and measured from outside.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hexaform::render::bench {

struct MeasuredRun {
  int exitCode = -1;      // -1 when it could not be started or did not exit
  double seconds = 0;     // wall time from start to exit
  double cpuSeconds = 0;  // user and system time of all its threads
  double peakMiB = 0;     // largest resident set
};

// Runs `command` (program and arguments, the program looked up on PATH) in `folder`, its output
// and errors going to `log`; on the first `cpus` processors this process may use, or on all of
// them when `cpus` is 0.
MeasuredRun runMeasured(const std::vector<std::string>& command,
                        const std::filesystem::path& folder, const std::filesystem::path& log,
                        int cpus = 0);

}  // namespace hexaform::render::bench
