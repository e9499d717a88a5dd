// The general group's host functions, one file per family (general_*.cpp).
#pragma once

#include "hxf_boundary.h"

namespace hexaform::general_group {
#define HXF_GROUP_LIST "hxf_table/general.inc"
#include "declare_group.inc"
}  // namespace hexaform::general_group
