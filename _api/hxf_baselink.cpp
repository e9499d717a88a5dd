/*
 * Resolves links through the host. Both public methods share Resolve and differ only in the handle
 * type returned; the host does the instance test.
 */
#include "hxf_baselink.h"

#include "hxf_os.h"

namespace {
HxfNode* Resolve(const BaseLink* link, BaseDocument* doc, int32 instanceof) {
  return t_HXFOS->link->Resolve(reinterpret_cast<const HxfLink*>(link), HxfNodeOf(doc), instanceof);
}
}  // namespace

BaseList2D* BaseLink::GetLink(BaseDocument* doc, int32 instanceof) const {
  return HxfHandleOf<BaseList2D>(Resolve(this, doc, instanceof));
}
HXFAtom* BaseLink::GetLinkAtom(BaseDocument* doc, int32 instanceof) const {
  return HxfHandleOf<HXFAtom>(Resolve(this, doc, instanceof));
}
