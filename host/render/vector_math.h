// Small vector and transform types of the renderer, in single precision like the ray tracer.
#pragma once

#include <cmath>

namespace hexaform::render {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vec3&) const = default;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(float s, Vec3 a) { return a * s; }
// Component by component, as colours combine.
inline Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vec3& operator+=(Vec3& a, Vec3 b) { return a = a + b; }

inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 a) { return std::sqrt(dot(a, a)); }
inline Vec3 normalize(Vec3 a) {
  const float l = length(a);
  return l > 0 ? a * (1.0f / l) : a;
}
// As normalize, with the division made on every path, so that a loop over lanes needs no branch.
inline Vec3 unitOrSame(Vec3 a) {
  const float l = length(a);
  const float inverse = 1.0f / (l > 0 ? l : 1.0f);
  return a * (l > 0 ? inverse : 1.0f);
}
// Puts v into one lane of three arrays of components, as packets of rays hold their vectors.
inline void storeLane(float* x, float* y, float* z, int lane, Vec3 v) {
  x[lane] = v.x;
  y[lane] = v.y;
  z[lane] = v.z;
}
inline bool isFinite(Vec3 a) {
  return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z);
}

// An affine placement: the local axes and origin expressed in world space, so that a local point
// p lands at origin + x*p.x + y*p.y + z*p.z. The axes may be scaled or sheared.
struct Transform {
  Vec3 x{1, 0, 0};
  Vec3 y{0, 1, 0};
  Vec3 z{0, 0, 1};
  Vec3 origin{};

  bool operator==(const Transform&) const = default;
  Vec3 point(Vec3 p) const { return origin + x * p.x + y * p.y + z * p.z; }
  Vec3 vector(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
  // Maps a local normal to world space (the inverse transpose up to scale), so that normals stay
  // perpendicular to surfaces under non-uniform scaling.
  Vec3 normal(Vec3 n) const { return cross(y, z) * n.x + cross(z, x) * n.y + cross(x, y) * n.z; }
  float determinant() const { return dot(x, cross(y, z)); }
  bool isFinite() const {
    return render::isFinite(x) && render::isFinite(y) && render::isFinite(z) &&
           render::isFinite(origin);
  }

  static Transform translation(Vec3 t) { return {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, t}; }
  static Transform scaling(Vec3 s) { return {{s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}, {}}; }
  // This placement applied after `inner`.
  Transform operator*(const Transform& inner) const {
    return {vector(inner.x), vector(inner.y), vector(inner.z), point(inner.origin)};
  }
};

}  // namespace hexaform::render
