/*
 * Passes failed checks through the general group of the host table.
 */
#include "hxf_assert.h"

#include "hxf_os.h"

// t_HXFOS and its general group must be set before this call.
void GeAssertReport(int32 line, const char* file) { t_HXFOS->general->Assert(line, file); }
