// The groups of the host function table, one file each.
#pragma once

#include "../../_api/hxf_boundary.h"

namespace hexaform {

// The host's record of a group; each group's file fills its own.
template <class Group>
const Group* hostGroup();

template <>
inline const HxfNoGroup* hostGroup<HxfNoGroup>() {
  return nullptr;
}

// A complete table: every group the boundary names is filled, every other pointer is null.
HxfTable makeTable(int32 version);

}  // namespace hexaform
