// The installed host function table.
#ifndef HXF_OS_H
#define HXF_OS_H

#include "hxf_boundary.h"

// Written once by the entry point, read by every forward at the moment of its call.
extern const HxfTable* t_HXFOS;

// Installs the table and answers its API version.
int32 InitOS(void* table);

#endif
