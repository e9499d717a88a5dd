#include "math.h"

#include <algorithm>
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

Transform transformOf(const Matrix& m) {
  Transform t;
  t.position = m.offset;
  // Gram-Schmidt from the Z axis, which carries heading and pitch, then Y.
  const double sz = std::sqrt(dot(m.v3, m.v3));
  const Vec3 z = sz > 0 ? (1 / sz) * m.v3 : Vec3{0, 0, 1};
  Vec3 y = m.v2 - dot(m.v2, z) * z;
  const double ly = std::sqrt(dot(y, y));
  y = ly > 0 ? (1 / ly) * y : Vec3{0, 1, 0};
  const Vec3 x = cross(y, z);
  const double sx = dot(m.v1, x);  // negative for a mirroring
  t.scale = {sx, dot(m.v2, y), sz};
  // R = Ry(h) Rx(p) Rz(b): z = (cos p sin h, -sin p, cos p cos h), x.y = sin b cos p and
  // y.y = cos b cos p.
  t.rotation.y = std::asin(std::clamp(-z.y, -1.0, 1.0));
  if (std::fabs(z.y) < 1 - 1e-12) {
    t.rotation.x = std::atan2(z.x, z.z);
    t.rotation.z = std::atan2(x.y, y.y);
  } else {
    t.rotation.x = std::atan2(-x.z, x.x);  // looking straight up or down: bank folded in
    t.rotation.z = 0;
  }
  return t;
}

}  // namespace hexaform::scene
