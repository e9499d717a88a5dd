/*
 * Builds, composes and inverts affine matrices whose v1, v2 and v3 are the images of the axes.
 * toMatrix turns a placement into such a matrix, the product nests one placement in another, and
 * inverse leads back from the outer space to the local one.
 */
#include "math.h"

#include <cmath>

namespace hexaform::scene {

Vec3 applyLinear(const Matrix& m, Vec3 d) { return d.x * m.v1 + d.y * m.v2 + d.z * m.v3; }

Vec3 apply(const Matrix& m, Vec3 p) { return m.offset + applyLinear(m, p); }

// b acts first: its origin is a point and takes a's offset, its axes are directions and do not.
Matrix operator*(const Matrix& a, const Matrix& b) {
  return {apply(a, b.offset), applyLinear(a, b.v1), applyLinear(a, b.v2), applyLinear(a, b.v3)};
}

static Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
static double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Matrix inverse(const Matrix& m) {
  // Rows of the inverse of [v1 v2 v3] are the cross products divided by the determinant.
  Vec3 r1 = cross(m.v2, m.v3), r2 = cross(m.v3, m.v1), r3 = cross(m.v1, m.v2);
  double det = dot(m.v1, r1);
  if (det == 0 || !std::isfinite(det)) return {};
  double s = 1 / det;
  Matrix inv;
  inv.v1 = {s * r1.x, s * r2.x, s * r3.x};
  inv.v2 = {s * r1.y, s * r2.y, s * r3.y};
  inv.v3 = {s * r1.z, s * r2.z, s * r3.z};
  // From q = L p + o follows p = inv q - inv o, so the axes must be filled in before this.
  inv.offset = -1 * applyLinear(inv, m.offset);
  return inv;
}

Matrix toMatrix(const Transform& t) {
  double ch = std::cos(t.rotation.x), sh = std::sin(t.rotation.x);
  double cp = std::cos(t.rotation.y), sp = std::sin(t.rotation.y);
  double cb = std::cos(t.rotation.z), sb = std::sin(t.rotation.z);
  Matrix ry{{}, {ch, 0, -sh}, {0, 1, 0}, {sh, 0, ch}};
  Matrix rx{{}, {1, 0, 0}, {0, cp, sp}, {0, -sp, cp}};
  Matrix rz{{}, {cb, sb, 0}, {-sb, cb, 0}, {0, 0, 1}};
  Matrix r = ry * rx * rz;
  // Scaling the columns stretches along the object's own axes, before rotation.
  return {t.position, t.scale.x * r.v1, t.scale.y * r.v2, t.scale.z * r.v3};
}

}  // namespace hexaform::scene
