/*
 * Turns the views of one pass into the pictures shown of them, working only on its arguments and
 * keeping nothing between calls. The panel's picture goes from bytes to packed floats, through the
 * interlacer and back to bytes. The grid's shape is chosen first and then handed to the drawing
 * that fills it. The subpixel picture is made from any finished picture, at three times its size
 * each way.
 */
#include "desktop/preview_pictures.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "views/interleave.h"

namespace hexaform::desktop {

namespace {

// Red, green and blue as floats from 0 to 1, packed with no gap between rows. QImage pads each
// line to a multiple of four bytes, so lines are fetched one at a time: a view 5 pixels wide has
// 15 components but 16 bytes a line.
std::vector<float> componentsOf(const QImage& view) {
  const QImage rgb = view.convertToFormat(QImage::Format_RGB888);
  std::vector<float> pixels(std::size_t(rgb.width()) * rgb.height() * 3);
  for (int y = 0; y < rgb.height(); ++y) {
    const uchar* line = rgb.constScanLine(y);
    float* out = pixels.data() + std::size_t(y) * rgb.width() * 3;
    for (int i = 0; i < rgb.width() * 3; ++i) out[i] = line[i] / 255.0f;
  }
  return pixels;
}

}  // namespace

Grid gridFor(int count, QSize view, QSize area) {
  Grid best;
  double largest = -1;
  const double w = std::max(1, view.width()), h = std::max(1, view.height());
  // Eight views of 16 by 9 in 1600 by 900: two columns need four rows and give scale 25, three
  // need three and give 33.3, four need two and give 25, so three by three wins with one cell left
  // black.
  for (int columns = 1; columns <= std::max(1, count); ++columns) {
    const int rows = (count + columns - 1) / columns;
    const double scale = std::min(area.width() / (columns * w), area.height() / (rows * h));
    // On a tie the fewer columns stay, as only a larger scale replaces the best.
    if (scale > largest) {
      largest = scale;
      best = {columns, std::max(1, rows)};
    }
  }
  return best;
}

QImage gridPicture(const std::vector<QImage>& views, Grid grid) {
  if (views.empty()) return {};
  const QSize cell = views.front().size();
  QImage picture(cell.width() * grid.columns, cell.height() * grid.rows, QImage::Format_RGBA8888);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  for (std::size_t i = 0; i < views.size(); ++i)
    painter.drawImage(int(i % grid.columns) * cell.width(), int(i / grid.columns) * cell.height(),
                      views[i]);
  return picture;
}

QImage panelPicture(const views::Panel& panel, const std::vector<QImage>& views) {
  if (int(views.size()) < panel.views || views.front().isNull()) return {};
  std::vector<std::vector<float>> components;
  views::ViewPixels pixels{views.front().width(), views.front().height(), {}};
  for (const QImage& view : views) {
    // The interlacer gets bare pointers into these vectors. They stay valid while `components`
    // grows, because moving an inner vector keeps its buffer.
    components.push_back(componentsOf(view.scaled(views.front().size())));
    pixels.pictures.push_back(components.back().data());
  }
  std::vector<float> out(std::size_t(panel.width) * panel.height * 3);
  views::interleave(panel, pixels, out.data());
  QImage picture(panel.width, panel.height, QImage::Format_RGB888);
  for (int y = 0; y < panel.height; ++y) {
    uchar* line = picture.scanLine(y);
    const float* in = out.data() + std::size_t(y) * panel.width * 3;
    // Clamped before the cast, since a value above 1 would wrap round in a byte; 0.5 becomes 127.5
    // and rounds to 128.
    for (int i = 0; i < panel.width * 3; ++i)
      line[i] = uchar(std::lround(std::clamp(in[i], 0.0f, 1.0f) * 255));
  }
  return picture;
}

QImage subpixelPicture(const QImage& picture, const views::Panel& panel) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  QImage large(rgb.width() * 3, rgb.height() * 3, QImage::Format_RGB888);
  large.fill(Qt::black);
  for (int y = 0; y < rgb.height(); ++y) {
    const uchar* in = rgb.constScanLine(y);
    for (int dy = 0; dy < 3; ++dy) {
      uchar* out = large.scanLine(3 * y + dy);
      for (int x = 0; x < rgb.width(); ++x)
        for (int c = 0; c < 3; ++c) {
          // Column c of the block takes the component lying there on the panel: where componentOf
          // gives 2 for c = 0, the leftmost column shows blue alone.
          const int component = views::componentOf(panel, c);
          out[(3 * x + c) * 3 + component] = in[3 * x + component];
        }
    }
  }
  return large;
}

}  // namespace hexaform::desktop
