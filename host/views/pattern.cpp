/*
 * Builds one flat-coloured float image per camera with the camera's number centred in white, in
 * the form that interlace takes for rendered views.
 */
#include "views/pattern.h"

#include <OpenImageIO/imagebufalgo.h>

#include <algorithm>
#include <string>

#include "render/glyphs.h"

namespace hexaform::views {

namespace {

constexpr float kColours[8][3] = {
    {0.90f, 0.10f, 0.10f}, {0.95f, 0.55f, 0.05f}, {0.95f, 0.90f, 0.10f}, {0.15f, 0.80f, 0.20f},
    {0.10f, 0.80f, 0.85f}, {0.15f, 0.30f, 0.95f}, {0.55f, 0.20f, 0.90f}, {0.90f, 0.20f, 0.70f}};

}  // namespace

// The colours wrap after eight: camera 9 takes index 0, the same as camera 1.
void patternColour(int camera, float rgb[3]) { std::copy_n(kColours[(camera - 1) % 8], 3, rgb); }

Views calibrationViews(const Panel& panel) {
  Views views;
  const std::string widest = std::to_string(panel.views);
  // Sized by the highest number so that all views share one scale: about half the panel's width or
  // a third of its height, whichever is reached first, but at least 1.
  const int scale = std::max(1, std::min(panel.width / (2 * render::textWidth(widest, 1)),
                                         panel.height / (3 * render::kGlyphHeight)));
  for (int camera = 1; camera <= panel.views; ++camera) {
    float colour[3];
    patternColour(camera, colour);
    OIIO::ImageBuf view(OIIO::ImageSpec(panel.width, panel.height, 3, OIIO::TypeDesc::FLOAT));
    OIIO::ImageBufAlgo::fill(view, {colour[0], colour[1], colour[2]});
    const std::string number = std::to_string(camera);
    float* pixels = static_cast<float*>(view.localpixels());
    const int x0 = (panel.width - render::textWidth(number, scale)) / 2;
    const int y0 = (panel.height - render::kGlyphHeight * scale) / 2;
    render::drawText(number, x0, y0, scale, [&](int x, int y) {
      // At scale 1 a number can still overrun a tiny panel, and a point outside would write beyond
      // its row or the buffer.
      if (x < 0 || y < 0 || x >= panel.width || y >= panel.height) return;
      std::fill_n(pixels + (std::size_t(y) * panel.width + x) * 3, 3, 1.0f);
    });
    views.push_back(std::move(view));
  }
  return views;
}

}  // namespace hexaform::views
