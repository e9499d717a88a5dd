// Small scenes and picture measurements shared by the renderer's tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "render/image.h"
#include "render/render_scene.h"
#include "render/sequence.h"
#include "scratch_folder.h"

namespace hexaform::render::testing {

// One white sphere straight ahead of a camera at the origin that looks along +Z with a 90 degree
// horizontal field of view, lit from the camera.
inline RenderScene sphereAhead(Vec3 center = {0, 0, 10}, float radius = 1.0f) {
  RenderScene s;
  s.camera.focalLength = 18;
  s.camera.sensorWidth = 36;
  s.lights.push_back({{0, 0, 0}, {1, 1, 1}, 1.0f, true});
  Sphere sphere;
  sphere.center = center;
  sphere.radius = radius;
  s.spheres.push_back(sphere);
  return s;
}

// `hooks` that also add each file the sequence tells it wrote to `written`.
inline SequenceHooks collectingWritten(std::vector<std::filesystem::path>& written,
                                       RenderHooks hooks = {}) {
  SequenceHooks all;
  all.progress = std::move(hooks.progress);
  all.stop = std::move(hooks.stop);
  all.file = [&written](const std::filesystem::path& file, FrameFile what) {
    if (what == FrameFile::Written) written.push_back(file);
  };
  return all;
}

struct Centroid {
  double x, y, coverage;  // coverage: covered pixels, partial ones counted by their share
};

// The coverage-weighted centre of what the picture shows, in picture coordinates (pixel centres
// at half-integers).
inline Centroid coverageCentroid(const Image& image) {
  double sx = 0, sy = 0, sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const double a = image.at(x, y).a;
      sx += a * (x + 0.5);
      sy += a * (y + 0.5);
      sum += a;
    }
  return sum > 0 ? Centroid{sx / sum, sy / sum, sum} : Centroid{0, 0, 0};
}

using testing_support::ScratchFolder;

}  // namespace hexaform::render::testing
