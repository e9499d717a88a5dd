/*
 * Turns the console's current status into the label text and progress bar, once on construction
 * and again on each call of show(), then signals the text as displayed.
 */
#include "desktop/status_line.h"

#include "app/console.h"

namespace hexaform::desktop {

StatusLine::StatusLine(Console& console, QStatusBar* bar)
    : QObject(bar), console_(console), text_(new QLabel), progress_(new QProgressBar) {
  progress_->setRange(0, 100);
  progress_->setMaximumWidth(220);
  bar->addWidget(text_, 1);
  bar->addPermanentWidget(progress_);
  show();
}

void StatusLine::show() {
  const Console::Status status = console_.status();
  // The note appears only while there is no text. Times follow whichever was picked, or stand
  // alone without the separator when both are empty.
  std::string line = status.text.empty() ? status.note : status.text;
  if (const std::string times = timesOf(status); !times.empty())
    line += (line.empty() ? "" : "  ·  ") + times;
  text_->setText(QString::fromStdString(line));
  progress_->setVisible(status.percent >= 0 || status.spinning);
  // A spin is a bar without a known end.
  progress_->setRange(0, status.spinning ? 0 : 100);
  if (status.percent >= 0) progress_->setValue(status.percent);
  emit shown(text_->text(), status.percent);
}

}  // namespace hexaform::desktop
