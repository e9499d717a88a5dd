/*
 * Paints the main window and the application's other visible windows into one image, left to right
 * with their tops aligned, and can save the result. Each window is grabbed first, because the
 * image's size follows from all the shots.
 */
#include "desktop/screenshot.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace hexaform::desktop {

namespace {
constexpr int kGap = 16;

// The other visible windows of the application: dialogs and tool windows, in the order they
// were made.
std::vector<QWidget*> otherWindows(QWidget* main) {
  std::vector<QWidget*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != main && w->isVisible() &&
        (w->windowType() == Qt::Dialog || w->windowType() == Qt::Tool ||
         w->windowType() == Qt::Window))
      found.push_back(w);
  return found;
}
}  // namespace

QImage grabWindows(QWidget* main) {
  std::vector<QPixmap> shots{main->grab()};
  for (QWidget* w : otherWindows(main)) shots.push_back(w->grab());
  int width = 0, height = 0;
  for (const QPixmap& p : shots) {
    // The gap is added only when something stands to the left: widths 800 and 300 give 800 + 16 +
    // 300 = 1116, and the second shot is drawn at 816.
    width += p.width() + (width ? kGap : 0);
    height = std::max(height, p.height());
  }
  // At least one pixel each way, since a QImage without area is null and cannot be painted on.
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  image.fill(QColor(48, 48, 48));
  QPainter painter(&image);
  int x = 0;
  for (const QPixmap& p : shots) {
    painter.drawPixmap(x, 0, p);
    x += p.width() + kGap;
  }
  return image;
}

bool writeScreenshot(QWidget* main, const QString& file) { return grabWindows(main).save(file); }

}  // namespace hexaform::desktop
