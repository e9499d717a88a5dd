// The boundary's view of the bitmap handles and of optional settings containers.
#ifndef HXF_BITMAPHANDLE_H
#define HXF_BITMAPHANDLE_H

#include "hxf_basebitmap.h"

namespace hxf_bitmap {
inline HxfBitmap* H(BaseBitmap* b) { return reinterpret_cast<HxfBitmap*>(b); }
inline const HxfBitmap* H(const BaseBitmap* b) { return reinterpret_cast<const HxfBitmap*>(b); }
inline BaseBitmap* B(HxfBitmap* b) { return reinterpret_cast<BaseBitmap*>(b); }
// A missing container crosses as null.
inline HxfContainerStore* S(BaseContainer* c) { return c ? c->Store() : nullptr; }
}  // namespace hxf_bitmap

#endif
