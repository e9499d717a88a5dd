/*
 * Answers the plug-ins' messages and questions with a modal box on the window's thread, through a
 * presenter that the destructor removes because it captures this object. Once closing, both steps
 * return the default answer without a box.
 */
#include "desktop/window_message_boxes.h"

#include <QMessageBox>

#include "app/message_boxes.h"
#include "desktop/window_thread.h"

namespace hexaform::desktop {

namespace {
const char* const kTitle = "Hexaform";

int defaultAnswer(bool question) { return question ? GEMB_R_NO : GEMB_R_OK; }
}  // namespace

WindowMessageBoxes::WindowMessageBoxes(MessageBoxes& boxes, QWidget* window)
    : boxes_(boxes), window_(window) {
  boxes_.setPresenter(
      [this](const std::string& text, bool question) { return ask(text, question); });
}

WindowMessageBoxes::~WindowMessageBoxes() { boxes_.setPresenter({}); }

int WindowMessageBoxes::askHere(const QString& text, bool question) {
  // The window may have begun to close after ask() made its own test and queued this call.
  if (closing_) return defaultAnswer(question);
  QMessageBox box(question ? QMessageBox::Question : QMessageBox::Information, kTitle, text,
                  question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, window_);
  box.setWindowModality(Qt::ApplicationModal);
  const int pressed = box.exec();
  // Anything but Yes counts as No, including a box dismissed with Escape.
  if (question) return pressed == QMessageBox::Yes ? GEMB_R_YES : GEMB_R_NO;
  return GEMB_R_OK;
}

int WindowMessageBoxes::ask(const std::string& text, bool question) {
  if (closing_) return defaultAnswer(question);
  const QString message = QString::fromStdString(text);
  return onWindowThread([&] { return askHere(message, question); });
}

}  // namespace hexaform::desktop
