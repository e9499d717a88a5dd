// What this machine itself gives a number of threads: pure arithmetic, cut into many small
// pieces the way tiles are, timed on one thread and on `threads`. Its efficiency is the ceiling
// for any parallel work here; a virtual machine may place two of its cores on one physical core.
#pragma once

namespace hexaform::render::bench {

// The best of `runs` runs on `threads` threads, in seconds.
double arithmeticSeconds(int threads, int runs);

}  // namespace hexaform::render::bench
