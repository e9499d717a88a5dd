// Primary rays of a camera for an image size: where a point of the picture looks in the world.
#pragma once

#include "render_scene.h"

namespace hexaform::render {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // not normalised
};

class CameraRays {
 public:
  CameraRays(const Camera& camera, int width, int height)
      : origin_(camera.position),
        right_(normalize(camera.right)),
        up_(normalize(camera.up)),
        forward_(normalize(camera.forward)),
        focal_(camera.focalLength),
        sensorWidth_(camera.sensorWidth),
        sensorHeight_(camera.sensorWidth * float(height) / float(width)),
        offsetX_(camera.filmOffsetX),
        offsetY_(camera.filmOffsetY),
        width_(float(width)),
        height_(float(height)) {}

  // The ray through picture position (x, y) in pixels, (0, 0) the top left corner of the picture
  // and (width, height) the bottom right one.
  Ray through(float x, float y) const { return {origin_, direction(x, y)}; }

  // Every ray starts at the camera; only its direction depends on the picture position.
  Vec3 origin() const { return origin_; }
  Vec3 direction(float x, float y) const {
    const float u = x / width_ - 0.5f + offsetX_;  // sensor fractions, right and up positive
    const float v = 0.5f - y / height_ + offsetY_;
    return forward_ * focal_ + right_ * (u * sensorWidth_) + up_ * (v * sensorHeight_);
  }
  // The directions of `n` picture positions into three arrays of components, as a packet of rays
  // holds them; the camera is copied first so that its values stay in registers over the lanes.
  void directions(int n, const float* x, const float* y, float* outX, float* outY,
                  float* outZ) const {
    const CameraRays camera = *this;
    for (int j = 0; j < n; ++j) storeLane(outX, outY, outZ, j, camera.direction(x[j], y[j]));
  }

 private:
  Vec3 origin_, right_, up_, forward_;
  float focal_, sensorWidth_, sensorHeight_, offsetX_, offsetY_, width_, height_;
};

}  // namespace hexaform::render
