// Reports a failed internal check to the host; the caller repairs the value and goes on.
#ifndef HXF_ASSERT_H
#define HXF_ASSERT_H

#include "hxf_types.h"

void GeAssertReport(int32 line, const char* file);

#endif
