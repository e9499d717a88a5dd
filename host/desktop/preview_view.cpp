/*
 * Paints one picture in one of two ways, chosen by the zoom: fitted whole with its labels, or
 * enlarged around a centre point. The setters and the mouse only change the stored state and ask
 * for a repaint; the drawing is worked out anew in each paint event. The centre is kept in the
 * picture's own pixels, so a change of zoom or window size leaves the same spot in the middle.
 */
#include "desktop/preview_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "desktop/preview_pictures.h"

namespace hexaform::desktop {

void PreviewView::show(const QImage& image, std::vector<Label> labels) {
  // A picture of the same size keeps the place the user dragged to; one of another size starts at
  // its middle.
  if (image.size() != image_.size()) centre_ = QPointF(image.width() / 2.0, image.height() / 2.0);
  image_ = image;
  labels_ = std::move(labels);
  update();
}

void PreviewView::setZoom(int zoom, std::optional<views::Panel> subpixelsOf) {
  zoom_ = std::max(0, zoom);
  subpixelsOf_ = std::move(subpixelsOf);
  update();
}

void PreviewView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (image_.isNull()) return;
  if (zoom_ > 0)
    paintEnlarged(painter);
  else
    paintFitted(painter);
}

void PreviewView::paintFitted(QPainter& painter) {
  // A picture of 1920 by 1080 in a view of 640 by 480 becomes 640 by 360, placed 60 down, at scale
  // 1/3. A label whose part starts at (960, 0) then has its corner at (320, 60).
  const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                     fitted);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image_);
  const double scale = double(fitted.width()) / image_.width();
  for (const Label& label : labels_) {
    const QPointF corner = target.topLeft() + QPointF(label.part.topLeft()) * scale;
    const QRectF box = painter.fontMetrics().boundingRect(label.text).adjusted(-4, -2, 4, 2);
    // Font metrics measure from the baseline, so the box's own top left is taken off before it is
    // moved to the corner.
    const QRectF placed = box.translated(corner - box.topLeft() + QPointF(4, 4));
    painter.fillRect(placed, QColor(0, 0, 0, 160));
    painter.setPen(Qt::white);
    painter.drawText(placed, Qt::AlignCenter, label.text);
  }
}

// Only the part on screen is enlarged, pixel by pixel with no smoothing.
void PreviewView::paintEnlarged(QPainter& painter) {
  // At zoom 12 a view 640 wide shows 53.3 pixels. That is rounded up to 54, and one more covers
  // the pixel cut off at the left edge.
  const double across = double(width()) / zoom_, down = double(height()) / zoom_;
  const QRect part =
      QRect(int(std::floor(centre_.x() - across / 2)), int(std::floor(centre_.y() - down / 2)),
            int(std::ceil(across)) + 1, int(std::ceil(down)) + 1)
          .intersected(image_.rect());
  if (part.isEmpty()) return;
  const QImage shown = subpixelsOf_ && zoom_ >= kSubpixelZoom
                           ? subpixelPicture(image_.copy(part), *subpixelsOf_)
                           : image_.copy(part);
  // Puts centre_ in the middle of the view: with the centre at 110, zoom 12 and width 640, pixel
  // 100 starts at 320 - 120 = 200. The subpixel picture, three times as large, fills the same
  // rectangle.
  const QPointF topLeft =
      QPointF(width() / 2.0, height() / 2.0) + (QPointF(part.topLeft()) - centre_) * zoom_;
  painter.drawImage(QRectF(topLeft, QSizeF(part.size()) * zoom_), shown);
}

void PreviewView::mousePressEvent(QMouseEvent* event) { grabbed_ = event->position(); }

void PreviewView::mouseMoveEvent(QMouseEvent* event) {
  if (zoom_ == 0 || !(event->buttons() & Qt::LeftButton)) return;
  // The picture follows the mouse: 24 to the right at zoom 12 moves the centre 2 pixels left. The
  // test for zoom 0 above also keeps this from dividing by zero.
  centre_ -= (event->position() - grabbed_) / zoom_;
  centre_.setX(std::clamp(centre_.x(), 0.0, double(image_.width())));
  centre_.setY(std::clamp(centre_.y(), 0.0, double(image_.height())));
  grabbed_ = event->position();
  update();
}

}  // namespace hexaform::desktop
