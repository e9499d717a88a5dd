/*
 * Finds a numeric parameter of an object by its name and reads or writes it as a double. Reading,
 * writing and the name test share two lookups that return a pointer into the object, so a name
 * added to a lookup works in all three. The shadow flag and user data have no such pointer and are
 * handled separately in each function.
 */
#include "channels.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace hexaform::scene {

namespace {

constexpr std::string_view kUserData = "userData.";

// Where a real-valued channel lives in the object.
double* realChannel(ObjectData& o, std::string_view c) {
  const std::pair<std::string_view, double*> fields[] = {
      {"position.x", &o.transform.position.x},
      {"position.y", &o.transform.position.y},
      {"position.z", &o.transform.position.z},
      {"rotation.h", &o.transform.rotation.x},
      {"rotation.p", &o.transform.rotation.y},
      {"rotation.b", &o.transform.rotation.z},
      {"scale.x", &o.transform.scale.x},
      {"scale.y", &o.transform.scale.y},
      {"scale.z", &o.transform.scale.z},
      {"camera.focal", &o.camera.focal},
      {"camera.sensorWidth", &o.camera.sensorWidth},
      {"camera.filmOffsetX", &o.camera.filmOffsetX},
      {"camera.filmOffsetY", &o.camera.filmOffsetY},
      {"light.color.r", &o.light.color.r},
      {"light.color.g", &o.light.color.g},
      {"light.color.b", &o.light.color.b},
      {"light.intensity", &o.light.intensity},
      {"primitive.radius", &o.primitive.radius},
      {"primitive.size.x", &o.primitive.size.x},
      {"primitive.size.y", &o.primitive.size.y},
      {"primitive.size.z", &o.primitive.size.z},
      {"material.color.r", &o.material.color.r},
      {"material.color.g", &o.material.color.g},
      {"material.color.b", &o.material.color.b},
      {"material.diffuse", &o.material.diffuse},
      {"material.specular", &o.material.specular},
  };
  for (auto [name, field] : fields)
    if (name == c) return field;
  return nullptr;
}

int32_t* modeChannel(ObjectData& o, std::string_view c) {
  if (c == "editorMode") return &o.editorMode;
  if (c == "renderMode") return &o.renderMode;
  return nullptr;
}

// Clamps before rounding, so the result is 0, 1 or 2; 0.5 and 1.4 both give 1.
int32_t roundedMode(double v) {
  if (v <= 0) return MODE_ON;
  if (v >= 2) return MODE_UNDEF;
  return static_cast<int32_t>(std::lround(v));
}

// Clamps first, because a value beyond the range of int32_t would not survive the cast: 3e9 gives
// 2147483647.
int32_t roundedInt(double v) {
  constexpr double lo = std::numeric_limits<int32_t>::min(),
                   hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::lround(std::fmax(lo, std::fmin(hi, v))));
}

}  // namespace

// Tests the name alone, against a default object. A user data name passes with at least one
// character after the prefix, so getChannel can still find nothing for it on a given object.
bool isChannel(std::string_view c) {
  ObjectData probe;
  return realChannel(probe, c) || modeChannel(probe, c) || c == "light.shadow" ||
         (c.starts_with(kUserData) && c.size() > kUserData.size());
}

std::optional<double> getChannel(const Object& object, std::string_view c) {
  // The lookups hand out writable pointers; the cast lets a const object use them, and the code
  // below only reads through them.
  auto& o = const_cast<Object&>(object);
  if (double* f = realChannel(o, c)) return *f;
  if (int32_t* m = modeChannel(o, c)) return *m;
  if (c == "light.shadow") return o.light.shadow ? 1.0 : 0.0;
  if (c.starts_with(kUserData))
    if (const UserData* u = object.findUserData(c.substr(kUserData.size())))
      return numeric(u->value);
  return std::nullopt;
}

bool setChannel(Object& o, std::string_view c, double v) {
  // Tested before any write, so a rejected value leaves the object as it was.
  if (!std::isfinite(v)) return false;
  if (double* f = realChannel(o, c)) return *f = v, true;
  if (int32_t* m = modeChannel(o, c)) return *m = roundedMode(v), true;
  if (c == "light.shadow") return o.light.shadow = v != 0, true;
  if (c.starts_with(kUserData)) {
    UserData* u = o.findUserData(c.substr(kUserData.size()));
    if (!u) return false;
    // An entry keeps the type it holds: writing 2.6 to an int entry stores 3 as an int, not a
    // real.
    if (std::holds_alternative<int32_t>(u->value)) return u->value = roundedInt(v), true;
    if (std::holds_alternative<double>(u->value)) return u->value = v, true;
  }
  return false;
}

}  // namespace hexaform::scene
