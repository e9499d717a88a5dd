// What the compiler expects of a C++ runtime, for a library that links the C runtime alone.
#include <new>

#include "hxf_assert.h"

namespace std {
const nothrow_t nothrow{};
}

// A pure virtual call is a broken object; report it where the host can see it.
extern "C" void __cxa_pure_virtual() { GeAssertReport(0, "hxf_runtime"); }
