// What the window tests look at in grabbed pictures, where they keep them, and the user who
// answers the message boxes.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "views/panel.h"

namespace window_checks {

// Share of the pixels brighter than a dark grey.
inline double litShare(const QImage& image) {
  if (image.isNull()) return 0;
  int64_t lit = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) > 40) ++lit;
  return double(lit) / (double(image.width()) * image.height());
}

// Mean difference of the grey levels of two pictures of the same size, 0 to 255.
inline double difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return -1;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
  return sum / (double(a.width()) * a.height());
}

// Share of the lit pixels that are lit in one colour component alone, as a panel's subpixels
// drawn large are.
inline double singleComponentShare(const QImage& image) {
  int64_t lit = 0, single = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      const int on = (qRed(p) > 12) + (qGreen(p) > 12) + (qBlue(p) > 12);
      lit += on > 0;
      single += on == 1;
    }
  return lit ? double(single) / double(lit) : 0;
}

// Where the view a subpixel's lens selects and the view opposite it under the lens differ
// clearly, the share of such subpixels of `picture` nearer the selected one (each view read at
// its nearest pixel); `counted` is how many there were.
inline double interlacedShare(const QImage& picture, const hexaform::views::Panel& panel,
                              const std::vector<QImage>& views, int& counted) {
  int64_t nearer = 0;
  counted = 0;
  for (int y = 0; y < picture.height(); y += 5)
    for (int x = 0; x < picture.width(); x += 3) {
      const QRgb p = picture.pixel(x, y);
      for (int c = 0; c < 3; ++c) {
        const int component = hexaform::views::componentOf(panel, c);
        const int view = hexaform::views::lensPosition(panel, 3 * x + c, y).view;
        auto at = [&](int v) {
          const QImage& image = views[std::size_t(panel.cameras[std::size_t(v)] - 1)];
          const QRgb q = image.pixel(int((x + 0.5) * image.width() / picture.width()),
                                     int((y + 0.5) * image.height() / picture.height()));
          return component == 0 ? qRed(q) : component == 1 ? qGreen(q) : qBlue(q);
        };
        const int value = component == 0 ? qRed(p) : component == 1 ? qGreen(p) : qBlue(p);
        const int selected = at(view), opposite = at((view + panel.views / 2) % panel.views);
        if (std::abs(selected - opposite) < 60) continue;
        ++counted;
        nearer += std::abs(value - selected) < std::abs(value - opposite);
      }
    }
  return counted ? double(nearer) / counted : 0;
}

// The numbers as one line, for a failure's message.
inline QString listed(const QList<int>& numbers) {
  QStringList parts;
  for (int n : numbers) parts << QString::number(n);
  return parts.join(' ');
}

// Keeps a grabbed picture in the build folder's grabs/.
inline void keep(const QImage& image, const QString& name) {
  QDir().mkpath(GRABS_FOLDER);
  QVERIFY(image.save(QString(GRABS_FOLDER) + "/" + name));
}

// Answers every modal box that shows while window lives with button; the texts they showed.
// seen, when given, looks at each box before it is answered.
inline std::shared_ptr<QStringList> answerBoxes(QWidget& window, QMessageBox::StandardButton button,
                                                std::function<void(QMessageBox&)> seen = {}) {
  auto shown = std::make_shared<QStringList>();
  auto* poll = new QTimer(&window);
  QObject::connect(poll, &QTimer::timeout, [shown, button, seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    *shown << box->text();
    if (seen) seen(*box);
    box->button(button)->click();
  });
  poll->start(20);
  return shown;
}

// Answers the next modal box that shows with button, once; the text it showed.
inline std::shared_ptr<QString> answerNextBox(QWidget& window, QMessageBox::StandardButton button) {
  auto shown = std::make_shared<QString>();
  auto* poll = new QTimer(&window);
  QObject::connect(poll, &QTimer::timeout, [shown, button, poll] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !box->button(button)) return;
    *shown = box->text();
    poll->stop();
    poll->deleteLater();
    box->button(button)->click();
  });
  poll->start(20);
  return shown;
}

}  // namespace window_checks
