// What this machine gives a piece of work on many threads at best: the same work on one thread,
// run as several copies side by side, each alone on a thread of its own, shares nothing but the
// machine. How much slower each copy runs than one run alone is the ceiling for any parallel
// form of that work here; a virtual machine may place two of its cores on one physical core.
#pragma once

#include <functional>

namespace hexaform::render::bench {

// The processors this process may run on (its affinity), which its threads share.
int usableProcessors();

// The best of `runs` runs of `copies` copies of `work` side by side, each on one thread, in
// seconds until the last copy is done.
double copiesSeconds(int copies, int runs, const std::function<void()>& work);

}  // namespace hexaform::render::bench
