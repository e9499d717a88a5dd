// Basic types of the host interface: fixed sizes on every build.
#ifndef HXF_TYPES_H
#define HXF_TYPES_H

#include <stddef.h>
#include <stdint.h>

typedef int32_t int32;
typedef uint32_t uint32;
typedef int64_t int64;
typedef uint64_t uint64;
typedef int32 Bool;
typedef unsigned char UChar;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#endif
