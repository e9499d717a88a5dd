/*
 * Connects a widget to a plug-in's drawing area, known only by the numbers of its dialog and
 * gadget. The area is looked up on each use, as it may be gone by then. Sizes and left clicks go
 * to it through Dialogs, and a Drawn change comes back through dialogChanged as a repaint.
 */
#include "desktop/user_area_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "desktop/gadget_widgets.h"
#include "gui/dialogs.h"

namespace hexaform::desktop {

UserAreaWidget::UserAreaWidget(gui::Dialogs& dialogs, int32_t dialog, int32_t gadget,
                               QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), dialog_(dialog), gadget_(gadget) {
  // Qt does not clear the background of such a widget, so paintEvent has to cover the whole
  // rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setObjectName(QString("gadget-%1").arg(gadget));
  dialogs_.subscribe(this);
}

// Ends the constructor's subscription, so that no change is reported to a destroyed widget.
UserAreaWidget::~UserAreaWidget() { dialogs_.unsubscribe(this); }

gui::UserArea* UserAreaWidget::area() const {
  gui::Dialog* dialog = dialogs_.bySerial(dialog_);
  return dialog ? dialogs_.areaOf(*dialog, gadget_) : nullptr;
}

QSize UserAreaWidget::sizeHint() const {
  const gui::UserArea* a = area();
  // An invalid QSize tells the layout that there is no preferred size.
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
    painter.drawImage(0, 0, imageOf(a->canvas.pixels()));
}

void UserAreaWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (gui::UserArea* a = area()) dialogs_.resizeArea(*a, width(), height());
}

void UserAreaWidget::mousePressEvent(QMouseEvent* event) {
  gui::UserArea* a = area();
  if (!a || !a->started || event->button() != Qt::LeftButton)
    return QWidget::mousePressEvent(event);
  // The canvas is painted at 0, 0, so widget coordinates serve as the area's own without an
  // offset.
  const QPoint at = event->position().toPoint();
  dialogs_.clickArea(*a, at.x(), at.y());
}

void UserAreaWidget::dialogChanged(gui::Dialog& dialog, const gui::DialogChange& change) {
  // update() only queues a paint, so several drawings in a row can end in one repaint.
  if (dialog.serial == dialog_ && change.what == gui::DialogChange::What::Drawn &&
      change.gadget == gadget_)
    update();
}

}  // namespace hexaform::desktop
