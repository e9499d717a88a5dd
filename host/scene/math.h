// Scene geometry. Coordinates are left-handed with +Y up: an object's local +X points right,
// +Y up and +Z forward (a camera looks along its local +Z).
#pragma once

namespace hexaform::scene {

struct Vec3 {
  double x = 0, y = 0, z = 0;
  bool operator==(const Vec3&) const = default;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(double s, Vec3 a) { return {s * a.x, s * a.y, s * a.z}; }

// Local placement. Rotation is heading, pitch, bank in radians, applied bank first (about +Z),
// then pitch (about +X, positive tilts +Z towards -Y), then heading (about +Y, positive turns
// +Z towards +X): R = Ry(h) * Rx(p) * Rz(b). The matrix is T * R * S.
struct Transform {
  Vec3 position;
  Vec3 rotation;  // x = heading, y = pitch, z = bank
  Vec3 scale{1, 1, 1};
  bool operator==(const Transform&) const = default;
};

// An affine 3x4 matrix: the images of the axes and of the origin.
struct Matrix {
  Vec3 offset;
  Vec3 v1{1, 0, 0}, v2{0, 1, 0}, v3{0, 0, 1};
};

Vec3 apply(const Matrix& m, Vec3 p);        // point
Vec3 applyLinear(const Matrix& m, Vec3 d);  // direction, no offset
Matrix operator*(const Matrix& a, const Matrix& b);
Matrix inverse(const Matrix& m);  // identity for a singular matrix
Matrix toMatrix(const Transform& t);
// The placement that makes m, as near as a placement can: its shear is lost, a mirroring kept
// as a negative X scale.
Transform transformOf(const Matrix& m);

}  // namespace hexaform::scene
