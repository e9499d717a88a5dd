// LVector: three 64-bit reals, a plain value.
#ifndef HXF_VECTOR_H
#define HXF_VECTOR_H

#include "hxf_boundary.h"

struct LVector {
  double x = 0.0, y = 0.0, z = 0.0;
};

static_assert(sizeof(LVector) == sizeof(HxfVector), "an LVector crosses the table as HxfVector");

#endif
