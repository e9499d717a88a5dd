// LMatrix and SMatrix: an offset and three axes, stored in that order, plain values.
#ifndef HXF_MATRIX_H
#define HXF_MATRIX_H

#include "hxf_vector.h"

struct LMatrix {
  LVector off, v1{1.0, 0.0, 0.0}, v2{0.0, 1.0, 0.0}, v3{0.0, 0.0, 1.0};
};
struct SMatrix {
  SVector off, v1{1.0f, 0.0f, 0.0f}, v2{0.0f, 1.0f, 0.0f}, v3{0.0f, 0.0f, 1.0f};
};

static_assert(sizeof(LMatrix) == sizeof(HxfMatrix), "an LMatrix crosses the table as HxfMatrix");
static_assert(sizeof(SMatrix) == sizeof(HxfSMatrix), "an SMatrix crosses the table as HxfSMatrix");

#endif
