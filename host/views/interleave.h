// The views of one frame interleaved subpixel by subpixel under a panel's slanted lenses, on plain
// pixel rows: what hexaform-views writes as panel images and what the window's preview shows.
#pragma once

#include <vector>

#include "views/panel.h"

namespace hexaform::views {

// The views of one frame, camera 1 first, all of one size, each as rows of three float
// components (sRGB-encoded, 0 to 1).
struct ViewPixels {
  int width = 0, height = 0;
  std::vector<const float*> pictures;
};

// Fills `out` (panel.width x panel.height x 3 floats): each subpixel from the camera its lens
// position selects (or the two nearest, mixed in linear light, when the panel blends). Views of
// another size than the panel's are resampled to it with a Lanczos filter, stretched to fill it
// when their proportions differ. The views must number at least panel.views.
void interleave(const Panel& panel, const ViewPixels& views, float* out);

}  // namespace hexaform::views
