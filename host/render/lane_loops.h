// Functions whose loops run over a packet's eight lanes are built twice where the loader can pick
// between versions: for processors with AVX2 (eight lanes in one instruction) and for any other.
// Without FMA, so that both versions give the same bits. Not in the sanitizer builds: the
// loader runs the choosing code before ThreadSanitizer's runtime is up, which crashes it.
#pragma once

#if defined(__ELF__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__) && \
    !defined(__SANITIZE_ADDRESS__)
#define LANE_LOOPS __attribute__((target_clones("avx2", "default")))
#else
#define LANE_LOOPS
#endif
