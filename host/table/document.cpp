// Document group: documents, render data, layers, views.
#include "groups.h"

namespace hexaform {

namespace document_group {}  // namespace document_group

template <>
const HxfDocumentGroup* hostGroup<HxfDocumentGroup>() {
  static const HxfDocumentGroup filled = [] {
    HxfDocumentGroup group{};
#define HXF_GROUP_NS document_group
#define HXF_GROUP_LIST "../../_api/table/document.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
