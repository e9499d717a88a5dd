// Message boxes and questions of the plug-ins as modal boxes over the main window. A box asked
// for on a job thread is shown on the window's thread while the job waits for the answer.
#pragma once

#include <QPointer>
#include <QWidget>
#include <atomic>

namespace hexaform {

class MessageBoxes;

namespace desktop {

class WindowMessageBoxes {
 public:
  WindowMessageBoxes(MessageBoxes& boxes, QWidget* window);
  ~WindowMessageBoxes();  // the host asks at the terminal again

  // From now on boxes are answered with their default at once (the window is closing and a
  // job waiting for an answer must not keep it open).
  void close() { closing_ = true; }

 private:
  int ask(const std::string& text, bool question);
  int askHere(const QString& text, bool question);

  MessageBoxes& boxes_;
  QPointer<QWidget> window_;
  std::atomic<bool> closing_{false};
};

}  // namespace desktop
}  // namespace hexaform
