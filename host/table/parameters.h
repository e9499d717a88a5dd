// Parameters of nodes by identifier: the time, name and path settings of documents, and the
// user data of objects.
#pragma once

#include <optional>
#include <vector>

#include "../scene/document.h"
#include "../value/variant.h"
#include "hxf_boundary.h"
#include "hxf_document_codes.h"

namespace hexaform {

constexpr int32_t kDocumentParameters[] = {
    DOCUMENT_TIME,        DOCUMENT_FPS,  DOCUMENT_MINTIME,   DOCUMENT_MAXTIME, DOCUMENT_LOOPMINTIME,
    DOCUMENT_LOOPMAXTIME, DOCUMENT_LOD,  DOCUMENT_RENDERLOD, DOCUMENT_PATH,    DOCUMENT_NAME,
    DOCUMENT_CHANGED,     DOCUMENT_MODE, DOCUMENT_ACTION};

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
