// Object group: objects and cameras.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "../hosting/host.h"
#include "groups.h"

namespace hexaform {

namespace object_group {

// The range is checked before the subtraction, so the cast only sees 0 to OBJECT_TYPE_COUNT - 1;
// any other type gives null.
HxfNode* Alloc(int32 type) {
  if (type < OBJECT_TYPE_NULL || type >= OBJECT_TYPE_NULL + OBJECT_TYPE_COUNT) return nullptr;
  auto kind = scene::ObjectType(type - OBJECT_TYPE_NULL);
  // A new object is named after its type, as the editor names it: "Camera", "Null".
  std::string name(scene::typeName(kind));
  // std::toupper is undefined for a negative char, hence the cast to unsigned char.
  name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
  return Host::current().nodes().adopt(std::make_unique<scene::Object>(name, kind));
}

int32 GetEditorMode(HxfNode* op) {
  scene::Object* object = Nodes::object(op);
  return object ? object->editorMode : MODE_UNDEF;
}

void SetEditorMode(HxfNode* op, int32 mode) {
  scene::Object* object = Nodes::object(op);
  // A mode outside the range is dropped and the old one stays.
  if (object && mode >= MODE_ON && mode <= MODE_UNDEF) object->editorMode = mode;
}

double GetVisibility(HxfNode* op, double parent) {
  scene::Object* object = Nodes::object(op);
  if (!object) return 0;
  if (object->renderMode == MODE_ON) return 1;
  if (object->renderMode == MODE_OFF) return 0;
  return std::isnan(parent) ? 0 : std::clamp(parent, 0.0, 1.0);
}

}  // namespace object_group

template <>
const HxfObjectGroup* hostGroup<HxfObjectGroup>() {
  // Filled on the first call and kept until exit, so the pointer stays valid for its holders.
  static const HxfObjectGroup filled = [] {
    HxfObjectGroup group{};
#define HXF_GROUP_NS object_group
#define HXF_GROUP_LIST "hxf_table/object.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
