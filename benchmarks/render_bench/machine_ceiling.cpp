#include "machine_ceiling.h"

#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace hexaform::render::bench {

namespace {

constexpr int kPieces = 4000;
constexpr long kStepsPerPiece = 100000;  // about 0.1 ms per piece on one core

// A chain of dependent square roots: it stays in registers, so neither memory nor caches are
// measured, only the cores.
double piece(int seed) {
  double x = 1.0 + seed * 1e-9, sum = 0;
  for (long i = 0; i < kStepsPerPiece; ++i) {
    sum += std::sqrt(x * double(i) + 1.0);
    x *= 1.0000001;
  }
  return sum;
}

}  // namespace

double arithmeticSeconds(int threads, int runs) {
  tbb::task_arena arena(threads);
  std::atomic<double> sink{0};
  double best = 0;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    arena.execute([&] {
      tbb::parallel_for(
          tbb::blocked_range<int>(0, kPieces, 1),
          [&](const tbb::blocked_range<int>& r) {
            double sum = 0;
            for (int i = r.begin(); i < r.end(); ++i) sum += piece(i);
            sink.fetch_add(sum, std::memory_order_relaxed);
          },
          tbb::simple_partitioner());
    });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = run == 0 ? seconds : std::min(best, seconds);
  }
  return best;
}

}  // namespace hexaform::render::bench
