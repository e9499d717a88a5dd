/*
 * Counts the processors open to this process and times several copies of one piece of work started
 * together, each in a one-thread arena on its own thread.
 */
#include "machine_ceiling.h"

#include <sched.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace hexaform::render::bench {

int usableProcessors() {
  cpu_set_t mine;
  CPU_ZERO(&mine);
  if (::sched_getaffinity(0, sizeof(mine), &mine) != 0)
    return int(std::thread::hardware_concurrency());
  return CPU_COUNT(&mine);
}

double copiesSeconds(int copies, int runs, const std::function<void()>& work) {
  double best = 0;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < copies; ++i)
      threads.emplace_back([&] {
        tbb::task_arena alone(1);  // the copy's parallel parts run on its own thread
        alone.execute(work);
      });
    for (std::thread& t : threads) t.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The first run replaces the initial 0, which std::min would otherwise keep for good. The time
    // includes starting and joining the threads.
    best = run == 0 ? seconds : std::min(best, seconds);
  }
  return best;
}

}  // namespace hexaform::render::bench
