// LVector and SVector: three reals, plain values.
#ifndef HXF_VECTOR_H
#define HXF_VECTOR_H

#include "hxf_boundary.h"

struct LVector {
  double x = 0.0, y = 0.0, z = 0.0;
};

// SVector: three 32-bit reals.
struct SVector {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

static_assert(sizeof(LVector) == sizeof(HxfVector), "an LVector crosses the table as HxfVector");
static_assert(sizeof(SVector) == sizeof(HxfSVector), "an SVector crosses the table as HxfSVector");

#endif
