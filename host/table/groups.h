// The groups of the host function table, one file each.
#pragma once

#include "guarded_entry.h"
#include "hxf_boundary.h"

namespace hexaform {

// The host's record of a group; each group's file fills its own.
template <class Group>
const Group* hostGroup();

template <>
inline const HxfNoGroup* hostGroup<HxfNoGroup>() {
  return nullptr;
}

struct Link;
// Finds the node a link targets in a document, if it is of instanceOf (0: any node). The
// scene concern installs its lookup; until then no link resolves.
using LinkLookup = HxfNode* (*)(HxfNode* document, const Link& link, int32 instanceOf);
void setLinkLookup(LinkLookup lookup);
// The lookup a host installs: the node of the current host's document that the link targets.
HxfNode* resolveNodeLink(HxfNode* document, const Link& link, int32 instanceOf);

// A complete table: every group the boundary names is filled, every other pointer is null.
HxfTable makeTable(int32 version);

}  // namespace hexaform
