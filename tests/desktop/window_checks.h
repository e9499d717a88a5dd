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
