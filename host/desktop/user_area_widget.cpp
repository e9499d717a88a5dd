#include "desktop/user_area_widget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "gui/dialogs.h"

namespace hexaform::desktop {

namespace {

QImage imageOfCanvas(const gui::AreaCanvas& canvas) {
  QImage image(canvas.width(), canvas.height(), QImage::Format_RGB32);
  for (int32_t y = 0; y < canvas.height(); ++y)
    for (int32_t x = 0; x < canvas.width(); ++x) {
      const Rgb c = canvas.at(x, y);
      image.setPixel(x, y, qRgb(c.r, c.g, c.b));
    }
  return image;
}

}  // namespace

UserAreaWidget::UserAreaWidget(gui::Dialogs& dialogs, int32_t dialog, int32_t gadget,
                               QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), dialog_(dialog), gadget_(gadget) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  dialogs_.subscribe(this);
}

UserAreaWidget::~UserAreaWidget() { dialogs_.unsubscribe(this); }

gui::UserArea* UserAreaWidget::area() const {
  gui::Dialog* dialog = dialogs_.bySerial(dialog_);
  return dialog ? dialogs_.areaOf(*dialog, gadget_) : nullptr;
}

QSize UserAreaWidget::sizeHint() const {
  const gui::UserArea* a = area();
  return a ? QSize(a->width(), a->height()) : QSize();
}

QSize UserAreaWidget::minimumSizeHint() const {
  const gui::UserArea* a = area();
  return a ? QSize(a->minW, a->minH) : QSize();
}

// Where the area has not drawn (a size it was not told of yet) the window's colour shows.
void UserAreaWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (const gui::UserArea* a = area(); a && a->started)
    painter.drawImage(0, 0, imageOfCanvas(a->canvas));
}

void UserAreaWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (gui::UserArea* a = area()) dialogs_.resizeArea(*a, width(), height());
}

void UserAreaWidget::mousePressEvent(QMouseEvent* event) {
  gui::UserArea* a = area();
  if (!a || !a->started || event->button() != Qt::LeftButton)
    return QWidget::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  dialogs_.clickArea(*a, at.x(), at.y());
}

void UserAreaWidget::dialogChanged(gui::Dialog& dialog, const gui::DialogChange& change) {
  if (dialog.serial == dialog_ && change.what == gui::DialogChange::What::Drawn &&
      change.gadget == gadget_)
    update();
}

}  // namespace hexaform::desktop
