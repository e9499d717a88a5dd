/*
 * Sets glibc's mapping threshold by hand, which stops its automatic growth.
 */
#include "heap.h"

#include <malloc.h>

namespace hexaform::cli {

void giveLargeBlocksBack() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }

}  // namespace hexaform::cli
