// The preview's picture on screen: scaled to fit on black with labels over its parts, or a part
// of it enlarged (dragged about with the mouse), down to the panel's subpixels.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QWidget>
#include <optional>
#include <vector>

#include "views/panel.h"

namespace hexaform::desktop {

class PreviewView : public QWidget {
  Q_OBJECT
 public:
  struct Label {
    QRect part;  // in the picture's pixels
    QString text;
  };
  // How large one pixel of the picture is drawn: 0 fits the picture to the view. From
  // kSubpixelZoom on, with a panel, each pixel shows its three subpixels.
  static constexpr int kSubpixelZoom = 12;

  using QWidget::QWidget;
  void show(const QImage& image, std::vector<Label> labels = {});
  void setZoom(int zoom, std::optional<views::Panel> subpixelsOf = std::nullopt);
  const QImage& image() const { return image_; }
  QSize sizeHint() const override { return {640, 360}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  void paintFitted(QPainter& painter);
  void paintEnlarged(QPainter& painter);

  QImage image_;
  std::vector<Label> labels_;
  int zoom_ = 0;
  std::optional<views::Panel> subpixelsOf_;
  QPointF centre_{-1, -1};  // the picture's point in the middle of the view when enlarged
  QPointF grabbed_;
};

}  // namespace hexaform::desktop
