// Scaling of bitmaps into other bitmaps of their own size.
#pragma once

#include <cstdint>

#include "bitmap.h"

namespace hexaform {

// Corners of a rectangle, both inside it.
struct Area {
  int32_t x1, y1, x2, y2;
};

// Fills dst with src scaled to dst's width and height (nprop) or to the largest size of src's
// proportions that fits (the rest of dst stays); sample takes the nearest pixel instead of the
// average of the covered ones; intens is the brightness in 256ths.
void scaleInto(const Bitmap& src, Bitmap& dst, int32_t intens, bool sample, bool nprop);
// Scales an area of src into an area of dst with bicubic (Catmull-Rom) interpolation.
void scaleBicubic(const Bitmap& src, Area from, Bitmap& dst, Area to);

}  // namespace hexaform
