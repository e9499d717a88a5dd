/*
 * Checks a picture's size and sample count against the renderer's limits and words the first
 * problem found.
 */
#include "renderer.h"

namespace hexaform::render {

std::string optionsProblem(const RenderOptions& o) {
  if (o.width <= 0 || o.height <= 0)
    return "image size " + std::to_string(o.width) + " x " + std::to_string(o.height) +
           " must be at least 1 x 1";
  // The total is a limit of its own: 16384 x 16384 passes both side tests but has 268435456
  // pixels, above the 67108864 allowed.
  if (o.width > kMaxImageSide || o.height > kMaxImageSide ||
      std::int64_t(o.width) * o.height > kMaxImagePixels)
    return "image size " + std::to_string(o.width) + " x " + std::to_string(o.height) +
           " is larger than the limit of " + std::to_string(kMaxImageSide) + " per side and " +
           std::to_string(kMaxImagePixels / (1024 * 1024)) + " megapixels";
  if (o.samplesPerPixel < 1 || o.samplesPerPixel > kMaxSamplesPerPixel)
    return "samples per pixel must be between 1 and " + std::to_string(kMaxSamplesPerPixel);
  return {};
}

}  // namespace hexaform::render
