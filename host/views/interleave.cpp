#include "views/interleave.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>

#include "views/resample.h"

namespace hexaform::views {

namespace {

float toLinear(float v) {
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float toSrgb(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}

// Samples of the views at the panel's pixels.
struct Sampler {
  const Panel& panel;
  const ViewPixels& views;
  Taps columns, rows;

  Sampler(const Panel& p, const ViewPixels& v)
      : panel(p), views(v), columns(v.width, p.width), rows(v.height, p.height) {}
  float at(int view, int x, int y, int component) const {
    return sample(views.pictures[panel.cameras[view] - 1], views.width, columns, rows, x, y,
                  component);
  }
};

// The component of one subpixel: the selected view's, or the mix of the two nearest views'
// centres when blending (a view's centre lies halfway across its share of the lens).
float subpixel(const Sampler& views, int x, int c, int l) {
  const Panel& panel = views.panel;
  const int component = componentOf(panel, c);
  const LensPosition at = lensPosition(panel, 3 * x + c, l);
  if (!panel.blend) return views.at(at.view, x, l, component);
  const double fromCentre = at.within - 0.5;
  const int other = (at.view + (fromCentre < 0 ? panel.views - 1 : 1)) % panel.views;
  const float w = float(std::abs(fromCentre));
  return toSrgb((1 - w) * toLinear(views.at(at.view, x, l, component)) +
                w * toLinear(views.at(other, x, l, component)));
}

}  // namespace

void interleave(const Panel& panel, const ViewPixels& views, float* out) {
  const Sampler sampler(panel, views);
  tbb::parallel_for(0, panel.height, [&](int y) {
    float* row = out + std::size_t(y) * panel.width * 3;
    for (int x = 0; x < panel.width; ++x)
      for (int c = 0; c < 3; ++c) row[3 * x + componentOf(panel, c)] = subpixel(sampler, x, c, y);
  });
}

}  // namespace hexaform::views
