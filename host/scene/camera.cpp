/*
 * Maps between world points, image positions and pixels; rayDirection undoes project up to the
 * distance along the ray.
 */
#include "camera.h"

namespace hexaform::scene {

std::optional<ImagePoint> project(const CameraParams& c, const Matrix& cameraWorld, Vec3 world) {
  Vec3 p = apply(inverse(cameraWorld), world);
  if (p.z <= 0) return std::nullopt;
  double k = c.focal / (p.z * c.sensorWidth);
  return ImagePoint{k * p.x - c.filmOffsetX, k * p.y - c.filmOffsetY};
}

Vec3 rayDirection(const CameraParams& c, const Matrix& cameraWorld, ImagePoint p) {
  double k = c.sensorWidth / c.focal;
  return applyLinear(cameraWorld, {k * (p.u + c.filmOffsetX), k * (p.v + c.filmOffsetY), 1});
}

// Both axes are divided by the width: in a 200 by 100 picture, (200, 0) gives (0.5, 0.25).
ImagePoint pixelToImage(double px, double py, int width, int height) {
  return {px / width - 0.5, (0.5 * height - py) / width};
}

}  // namespace hexaform::scene
