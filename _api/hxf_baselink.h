// BaseLink: a link to a node, owned by the value that holds it. Resolved in a document.
#ifndef HXF_BASELINK_H
#define HXF_BASELINK_H

#include "hxf_handle.h"

class BaseLink {
 public:
  BaseLink() = delete;
  BaseLink(const BaseLink&) = delete;
  BaseLink& operator=(const BaseLink&) = delete;

  // The target in doc if it is of instanceof; null otherwise.
  BaseList2D* GetLink(BaseDocument* doc, int32 instanceof = INSTANCE_ANY) const;
  HXFAtom* GetLinkAtom(BaseDocument* doc, int32 instanceof = INSTANCE_ANY) const;
};

#endif
