// A plug-in's user area in a dialog window: it shows the pixels the area drew, gives the area
// the widget's size, hands presses of the mouse to it, and paints again whenever it drew.
#pragma once

#include <QWidget>
#include <cstdint>

#include "gui/dialog.h"

namespace hexaform::gui {
class Dialogs;
struct UserArea;
}  // namespace hexaform::gui

namespace hexaform::desktop {

class UserAreaWidget : public QWidget, private gui::DialogObserver {
  Q_OBJECT
 public:
  // The area bound to gadget `gadget` of the dialog numbered `dialog`.
  UserAreaWidget(gui::Dialogs& dialogs, int32_t dialog, int32_t gadget, QWidget* parent = nullptr);
  ~UserAreaWidget() override;

  // The size the area has, and the minimum it asked for.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void dialogChanged(gui::Dialog& dialog, const gui::DialogChange& change) override;
  // Null once the area or its dialog is gone.
  gui::UserArea* area() const;

  gui::Dialogs& dialogs_;
  const int32_t dialog_, gadget_;
};

}  // namespace hexaform::desktop
