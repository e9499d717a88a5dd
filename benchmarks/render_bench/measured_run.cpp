/*
 * Forks a child that becomes the command, then waits for it with wait4, which hands back its exit
 * status and resource usage together. Strings, argument array and processor set are built in the
 * parent, so the child only makes system calls on ready data. A failed fork or wait returns the
 * default result, with exit code -1.
 */
#include "measured_run.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace hexaform::render::bench {

namespace {

// Between fork and exec in a process with threads only calls that take no lock may run, so
// everything is prepared before the fork.
[[noreturn]] void becomeCommand(char* const* argv, const char* folder, const char* log,
                                const cpu_set_t* cpus) {
  const int out = ::open(log, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // A failed set-up step ends as exit code 127. _exit skips the exit handlers and stdio buffers
  // inherited from the parent, whose pending output would otherwise be written twice.
  if (out < 0 || ::chdir(folder) != 0) ::_exit(127);
  if (cpus && ::sched_setaffinity(0, sizeof(*cpus), cpus) != 0) ::_exit(127);
  ::dup2(out, 1);
  ::dup2(out, 2);
  ::execvp(argv[0], argv);
  ::_exit(127);
}

// The first `count` processors of this process's own.
cpu_set_t firstProcessors(int count) {
  cpu_set_t mine, chosen;
  CPU_ZERO(&mine);
  CPU_ZERO(&chosen);
  ::sched_getaffinity(0, sizeof(mine), &mine);
  // With processors 2, 3, 6 and 7 allowed, a count of 2 picks 2 and 3. A count of 0 leaves the set
  // empty, so runMeasured passes null instead.
  for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&chosen) < count; ++cpu)
    if (CPU_ISSET(cpu, &mine)) CPU_SET(cpu, &chosen);
  return chosen;
}

double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; }

}  // namespace

MeasuredRun runMeasured(const std::vector<std::string>& command,
                        const std::filesystem::path& folder, const std::filesystem::path& log,
                        int cpus) {
  MeasuredRun run;
  const cpu_set_t chosen = firstProcessors(cpus);
  std::vector<char*> argv;
  // These pointers refer to the strings in `command`; execvp wants them non-const and the list
  // ended by a null.
  for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::string folderName = folder.string(), logName = std::filesystem::absolute(log).string();
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) return run;
  if (child == 0)
    becomeCommand(argv.data(), folderName.c_str(), logName.c_str(), cpus > 0 ? &chosen : nullptr);
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.peakMiB = double(usage.ru_maxrss) / 1024.0;  // reported in KiB
  // A child killed by a signal keeps exit code -1, though its times and peak are filled in.
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

}  // namespace hexaform::render::bench
