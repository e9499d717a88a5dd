/*
 * Draws shapes, text and scaled bitmaps into a bitmap held by the canvas. The drawing operations
 * end in plot, which drops pixels outside the bitmap or the clip, so callers may pass coordinates
 * beyond the edges. resize alone sets pixels directly, so a clip cannot cut what it carries over.
 * Pen, text colours and clip stay in force until they are set again.
 */
#include "area_canvas.h"

#include <algorithm>
#include <cstdlib>

#include "render/glyphs.h"

namespace hexaform::gui {

namespace {

// The interface's texts: the host's glyphs, two pixels a dot, a dot of space under each line.
constexpr int kTextScale = 2;

}  // namespace

AreaCanvas::AreaCanvas() { pixels_.init(1, 1, 24); }

void AreaCanvas::resize(int32_t w, int32_t h, Rgb background) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  // An unchanged size leaves the picture alone, and the background is then not used.
  if (w == width() && h == height()) return;
  Bitmap next;
  next.init(w, h, 24);
  next.clear(0, 0, w - 1, h - 1, background);
  for (int32_t y = 0; y < std::min(h, height()); ++y)
    for (int32_t x = 0; x < std::min(w, width()); ++x) next.setPixel(x, y, pixels_.pixel(x, y));
  pixels_.init(w, h, 24);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) pixels_.setPixel(x, y, next.pixel(x, y));
}

void AreaCanvas::setTextColors(Rgb fg, std::optional<Rgb> bg) {
  textFg_ = fg;
  textBg_ = bg;
}

bool AreaCanvas::inClip(int32_t x, int32_t y) const {
  if (!pixels_.contains(x, y)) return false;
  // The clip's far edges are exclusive: x 10 with w 5 lets through 10 to 14. A width or height of
  // 0 lets nothing through.
  return !clip_ ||
         (x >= clip_->x && y >= clip_->y && x < clip_->x + clip_->w && y < clip_->y + clip_->h);
}

void AreaCanvas::plot(int32_t x, int32_t y, Rgb c) {
  if (inClip(x, y)) pixels_.setPixel(x, y, c);
}

void AreaCanvas::fill(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Cutting to the canvas first keeps a huge rectangle from costing a huge loop. One wholly
  // outside ends with its corners crossed, so nothing is drawn.
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width() - 1);
  y2 = std::min(y2, height() - 1);
  for (int32_t y = y1; y <= y2; ++y)
    for (int32_t x = x1; x <= x2; ++x) plot(x, y, pen_);
}

// Bresenham's line, both ends drawn.
void AreaCanvas::line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // The differences are 64-bit so that far-apart ends do not overflow. From (0,0) to (3,1), dx is
  // 3, dy is -1 and err starts at 2; the loop plots (0,0), (1,0), (2,1) and (3,1).
  const int64_t dx = std::abs(int64_t(x2) - x1), dy = -std::abs(int64_t(y2) - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int64_t err = dx + dy;
  int64_t x = x1, y = y1;
  for (int64_t steps = 0; steps <= dx - dy; ++steps) {
    plot(int32_t(x), int32_t(y), pen_);
    if (x == x2 && y == y2) break;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
  }
}

void AreaCanvas::border(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (type == 0) return;
  line(x1, y1, x2, y1);
  line(x2, y1, x2, y2);
  line(x2, y2, x1, y2);
  line(x1, y2, x1, y1);
}

int32_t AreaCanvas::textWidth(const std::string& text) const {
  return render::textWidth(text, kTextScale);
}

int32_t AreaCanvas::fontHeight() const { return render::textHeight(kTextScale) + kTextScale; }

void AreaCanvas::text(const std::string& text, int32_t x, int32_t y) {
  const int32_t w = textWidth(text), h = fontHeight();
  if (w <= 0) return;
  // The background goes first, over the full font height, so that the glyphs land on top of it.
  if (textBg_)
    for (int32_t py = y; py < y + h; ++py)
      for (int32_t px = x; px < x + w; ++px) plot(px, py, *textBg_);
  render::drawText(text, x, y, kTextScale, [&](int px, int py) { plot(px, py, textFg_); });
}

// Nearest-neighbour scaling: an area shows bitmaps at interface sizes.
void AreaCanvas::bitmap(const Bitmap& source, int32_t wx, int32_t wy, int32_t ww, int32_t wh,
                        int32_t x, int32_t y, int32_t w, int32_t h) {
  if (ww <= 0 || wh <= 0 || w <= 0 || h <= 0) return;
  for (int32_t py = 0; py < h; ++py)
    for (int32_t px = 0; px < w; ++px) {
      // Widening 4 source pixels to 8 gives the offsets 0, 0, 1, 1, 2, 2, 3, 3. The product is
      // 64-bit, and the division keeps the offset below ww.
      const int32_t sx = wx + int32_t(int64_t(px) * ww / w);
      const int32_t sy = wy + int32_t(int64_t(py) * wh / h);
      if (source.contains(sx, sy)) plot(x + px, y + py, source.pixel(sx, sy));
    }
}

void AreaCanvas::scroll(int32_t xdiff, int32_t ydiff, int32_t x, int32_t y, int32_t w, int32_t h) {
  Bitmap copy;
  if (w <= 0 || h <= 0 || copy.init(w, h, 24) != 1) return;
  // The part is copied out first because source and target may overlap. The clip limits only where
  // pixels land, and places left behind keep their old pixels until redrawn.
  for (int32_t py = 0; py < h; ++py)
    for (int32_t px = 0; px < w; ++px)
      if (pixels_.contains(x + px, y + py)) copy.setPixel(px, py, pixels_.pixel(x + px, y + py));
  for (int32_t py = 0; py < h; ++py)
    for (int32_t px = 0; px < w; ++px)
      if (pixels_.contains(x + px, y + py))
        plot(x + px + xdiff, y + py + ydiff, copy.pixel(px, py));
}

void AreaCanvas::setClip(int32_t x, int32_t y, int32_t w, int32_t h) { clip_ = Clip{x, y, w, h}; }
void AreaCanvas::clearClip() { clip_.reset(); }

}  // namespace hexaform::gui
