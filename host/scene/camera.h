// The camera model shared by evaluation, tests and the renderer.
//
// A camera is a pinhole at the origin of its world matrix looking along its local +Z, +X to the
// right of the image and +Y up. Image positions (u, v) are in units of the image width, with
// (0, 0) at the image centre, u to the right and v up; the image spans u in [-0.5, 0.5] and
// v in [-h/2w, h/2w] for an image of w by h pixels (square pixels).
//
// With the focal length f and the sensor width s in millimetres and the film offsets ox, oy in
// image widths (a shift of the sensor: +ox moves the sensor, and so the picture, to the right),
// a point (x, y, z) in camera coordinates, z > 0, lands at
//   u = f * x / (z * s) - ox,   v = f * y / (z * s) - oy.
// The horizontal field of view is 2 * atan(s / 2f) when ox = 0.
#pragma once

#include <optional>

#include "math.h"
#include "object.h"

namespace hexaform::scene {

struct ImagePoint {
  double u = 0, v = 0;
};

// Where a world point lands in the image; nothing when it is not in front of the camera.
std::optional<ImagePoint> project(const CameraParams& camera, const Matrix& cameraWorld,
                                  Vec3 world);
// The world direction (not normalised) of the ray through an image position.
Vec3 rayDirection(const CameraParams& camera, const Matrix& cameraWorld, ImagePoint p);
// Pixel (px, py), origin top left, y down, pixel centres at +0.5, to an image position.
ImagePoint pixelToImage(double px, double py, int width, int height);

}  // namespace hexaform::scene
