/*
 * Reads and writes document settings and object user data by identifier, converting between scene
 * values and the host's Variant. Two lookups turn an identifier into the address of a time or
 * whole-number member, and both the getter and the setter go through them; the remaining
 * parameters have a case of their own in each. Setters convert first and store afterwards, so a
 * refused value leaves the scene as it was.
 */
#include "parameters.h"

#include <algorithm>

#include "../hosting/scene_values.h"

namespace hexaform {

namespace {

// The field behind a parameter, const as the document is.
template <class Doc>
auto timeField(Doc& doc, int32_t id) -> decltype(&doc.time) {
  switch (id) {
    case DOCUMENT_TIME:
      return &doc.time;
    case DOCUMENT_MINTIME:
      return &doc.minTime;
    case DOCUMENT_MAXTIME:
      return &doc.maxTime;
    case DOCUMENT_LOOPMINTIME:
      return &doc.loopMinTime;
    case DOCUMENT_LOOPMAXTIME:
      return &doc.loopMaxTime;
    default:
      return nullptr;
  }
}

// The return type follows the document's constness: the getter receives pointers to const, the
// setter writable ones.
template <class Doc>
auto integerField(Doc& doc, int32_t id) -> decltype(&doc.fps) {
  switch (id) {
    case DOCUMENT_FPS:
      return &doc.fps;
    case DOCUMENT_RENDERLOD:
      return &doc.renderLod;
    case DOCUMENT_MODE:
      return &doc.mode;
    case DOCUMENT_ACTION:
      return &doc.action;
    default:
      return nullptr;
  }
}

// The document keeps paths and names as bytes, while a Variant holds them as a Path of host text.
Variant pathVariant(const std::string& path) { return Variant(Path{textFromBytes(path)}); }

// Finds the entry by the second level, or gives null. The index in the return type is never
// evaluated, so an empty list does no harm. The pointer leads into the object's own list and must
// not be kept across changes to it.
template <class Obj>
auto userData(Obj& object, const std::vector<HxfDescLevel>& id) -> decltype(&object.userData[0]) {
  if (id.size() != 2 || id[0].id != ID_USERDATA) return nullptr;
  auto it = std::find_if(object.userData.begin(), object.userData.end(),
                         [&](const auto& entry) { return entry.id == id[1].id; });
  return it == object.userData.end() ? nullptr : &*it;
}

}  // namespace

std::optional<Variant> documentParameter(const scene::Document& doc, int32_t id) {
  if (auto* t = timeField(doc, id)) return Variant(hostTime(*t));
  if (auto* v = integerField(doc, id)) return Variant(*v);
  switch (id) {
    case DOCUMENT_LOD:
      return Variant(doc.lod);
    case DOCUMENT_PATH:
      return pathVariant(doc.folder.string());
    case DOCUMENT_NAME:
      return pathVariant(doc.name);
    case DOCUMENT_CHANGED:
      return Variant(int32_t(doc.changed));
    default:
      return std::nullopt;
  }
}

bool setDocumentParameter(scene::Document& doc, int32_t id, const Variant& value) {
  if (scene::Time* t = timeField(doc, id)) {
    // Both a value that is no time and a time the scene cannot take end as nothing here, and the
    // field keeps its old value.
    auto time = value.time() ? sceneTime(*value.time()) : std::nullopt;
    if (time) *t = *time;
    return time.has_value();
  }
  if (int32_t* v = integerField(doc, id)) {
    auto number = value.asInteger();
    // The scene counts frames with the rate: it stays a whole positive number.
    if (!number || (id == DOCUMENT_FPS && *number < 1)) return false;
    *v = *number;
    return true;
  }
  // Null for a value that is not a path; the two path cases below then store nothing and answer
  // false.
  const Path* path = value.path();
  switch (id) {
    case DOCUMENT_LOD:
      if (!value.asNumber()) return false;
      doc.lod = *value.asNumber();
      return true;
    case DOCUMENT_PATH:
      if (path) doc.folder = textToBytes(path->text);
      return path != nullptr;
    case DOCUMENT_NAME:
      if (path) doc.name = textToBytes(path->text);
      return path != nullptr;
    case DOCUMENT_CHANGED:
      if (!value.asInteger()) return false;
      // Any nonzero number sets the flag, so writing 5 reads back as 1.
      doc.changed = *value.asInteger() != 0;
      return true;
    default:
      return false;
  }
}

std::optional<Variant> userDataParameter(const scene::Object& object,
                                         const std::vector<HxfDescLevel>& id) {
  const scene::UserData* entry = userData(object, id);
  if (!entry) return std::nullopt;
  return hostVariant(entry->value);
}

bool setUserDataParameter(scene::Object& object, const std::vector<HxfDescLevel>& id,
                          const Variant& value) {
  scene::UserData* entry = userData(object, id);
  if (!entry) return false;
  // The present value is handed over as the model for the conversion, and it is replaced only when
  // that succeeds.
  auto converted = sceneValueLike(value, entry->value);
  if (converted) entry->value = std::move(*converted);
  return converted.has_value();
}

}  // namespace hexaform
