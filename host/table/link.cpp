// Link group: links held in variants, resolved in a document by the scene's lookup.
#include <atomic>

#include "../hosting/host.h"
#include "groups.h"
#include "stores.h"

namespace hexaform {

namespace {
// Stays null until setLinkLookup is called, and Resolve answers null for as long as it is. Being
// atomic, it can be set on one thread while another resolves.
std::atomic<LinkLookup> lookup_{nullptr};
}

void setLinkLookup(LinkLookup lookup) { lookup_ = lookup; }

HxfNode* resolveNodeLink(HxfNode* document, const Link& link, int32 instanceOf) {
  // INSTANCE_ANY returns whatever node was found. INSTANCE_OBJECT returns it if it is an object,
  // and other values of instanceOf give null.
  HxfNode* found = Host::current().nodes().find(Nodes::document(document), link.target);
  if (instanceOf == INSTANCE_ANY) return found;
  return instanceOf == INSTANCE_OBJECT && Nodes::object(found) ? found : nullptr;
}

namespace link_group {

HxfNode* Resolve(const HxfLink* link, HxfNode* document, int32 instanceOf) {
  const auto* target = reinterpret_cast<const Link*>(link);
  // Read once into a local, so the null check and the call below use the same pointer.
  LinkLookup lookup = lookup_;
  if (!target || !document || !lookup || target->target == 0) return nullptr;
  return lookup(document, *target, instanceOf);
}

}  // namespace link_group

template <>
const HxfLinkGroup* hostGroup<HxfLinkGroup>() {
  static const HxfLinkGroup filled = [] {
    HxfLinkGroup group{};
#define HXF_GROUP_NS link_group
#define HXF_GROUP_LIST "hxf_table/link.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
