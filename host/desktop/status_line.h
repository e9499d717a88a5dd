// The status bar's text and progress bar as the plug-ins set them.
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

namespace hexaform {

class Console;

namespace desktop {

class StatusLine : public QObject {
  Q_OBJECT
 public:
  StatusLine(Console& console, QStatusBar* bar);
  void show();
  QLabel* text() const { return text_; }
  QProgressBar* progress() const { return progress_; }

 signals:
  // What the status bar shows now; percent -1 while there is no bar.
  void shown(const QString& text, int percent);

 private:
  Console& console_;
  QLabel* text_;
  QProgressBar* progress_;
};

}  // namespace desktop
}  // namespace hexaform
