#include <cmath>

#include "assimp_scene.h"

namespace hexaform::scene::model_detail {

namespace {

constexpr double kCentimetresPerMetre = 100;

// A whole-number setting of the file's metadata (FBX keeps its axes so), or `otherwise`.
int metaInt(const aiScene& scene, const char* key, int otherwise) {
  if (!scene.mMetaData) return otherwise;
  int32_t value = 0;
  if (scene.mMetaData->Get(key, value)) return value;
  return otherwise;
}

double metaReal(const aiScene& scene, const char* key, double otherwise) {
  if (!scene.mMetaData) return otherwise;
  double d = 0;
  if (scene.mMetaData->Get(key, d) && std::isfinite(d) && d > 0) return d;
  float f = 0;
  if (scene.mMetaData->Get(key, f) && std::isfinite(f) && f > 0) return f;
  return otherwise;
}

// The unit vector along axis 0, 1 or 2 with a sign; none for anything else.
std::optional<Vec3> axis(int index, int sign) {
  if (index < 0 || index > 2 || (sign != 1 && sign != -1)) return std::nullopt;
  double c[3] = {0, 0, 0};
  c[index] = sign;
  return Vec3{c[0], c[1], c[2]};
}

double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The host's right, up and forward are the file's right, up and the opposite of its front (the
// side facing the viewer), scaled from the file's unit to centimetres.
Matrix fromAxes(Vec3 right, Vec3 up, Vec3 front, double scale) {
  auto image = [&](Vec3 e) { return scale * Vec3{dot(e, right), dot(e, up), -dot(e, front)}; };
  return {{}, image({1, 0, 0}), image({0, 1, 0}), image({0, 0, 1})};
}

}  // namespace

// FBX declares its axes and its unit (centimetres per unit); every other format the library
// reads comes right-handed, +Y up, in metres (COLLADA's own up axis and unit already applied).
Matrix axesOf(const aiScene& scene, std::string_view format) {
  if (format == "fbx") {
    const auto right = axis(metaInt(scene, "CoordAxis", 0), metaInt(scene, "CoordAxisSign", 1));
    const auto up = axis(metaInt(scene, "UpAxis", 1), metaInt(scene, "UpAxisSign", 1));
    const auto front = axis(metaInt(scene, "FrontAxis", 2), metaInt(scene, "FrontAxisSign", 1));
    const double scale = metaReal(scene, "UnitScaleFactor", 1);
    if (right && up && front && dot(*right, *up) == 0 && dot(*up, *front) == 0 &&
        dot(*front, *right) == 0)
      return fromAxes(*right, *up, *front, scale);
    return fromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, scale);
  }
  return fromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, kCentimetresPerMetre);
}

}  // namespace hexaform::scene::model_detail
