// Parameters of nodes by identifier: the time, name and path settings of documents, and the
// user data of objects.
#pragma once

#include <optional>
#include <vector>

#include "../../_api/hxf_boundary.h"
#include "../scene/document.h"
#include "../value/variant.h"

namespace hexaform {

enum DocumentParameter : int32_t {
  kDocumentTime = 1000,
  kDocumentFps = 1001,
  kDocumentMinTime = 1002,
  kDocumentMaxTime = 1003,
  kDocumentLoopMinTime = 1004,
  kDocumentLoopMaxTime = 1005,
  kDocumentLod = 1006,
  kDocumentRenderLod = 1007,
  kDocumentPath = 1012,
  kDocumentName = 1013,
  kDocumentChanged = 1018,
  kDocumentMode = 1019,
  kDocumentAction = 1020,
};

constexpr DocumentParameter kDocumentParameters[] = {
    kDocumentTime,        kDocumentFps,  kDocumentMinTime,   kDocumentMaxTime, kDocumentLoopMinTime,
    kDocumentLoopMaxTime, kDocumentLod,  kDocumentRenderLod, kDocumentPath,    kDocumentName,
    kDocumentChanged,     kDocumentMode, kDocumentAction};

// Nothing when the document has no such parameter.
std::optional<Variant> documentParameter(const scene::Document& doc, int32_t id);
// False when there is no such parameter or the value is not of its kind.
bool setDocumentParameter(scene::Document& doc, int32_t id, const Variant& value);

// User data is addressed by two levels: ID_USERDATA, then the entry's identifier.
std::optional<Variant> userDataParameter(const scene::Object& object,
                                         const std::vector<HxfDescLevel>& id);
bool setUserDataParameter(scene::Object& object, const std::vector<HxfDescLevel>& id,
                          const Variant& value);

}  // namespace hexaform
