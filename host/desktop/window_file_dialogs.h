// The plug-ins' file requests as the window system's file dialog over the main window. A file
// asked for on a job thread is chosen on the window's thread while the job waits.
#pragma once

#include <QPointer>
#include <QWidget>
#include <atomic>

#include "app/file_chooser.h"

namespace hexaform::desktop {

class WindowFileDialogs {
 public:
  WindowFileDialogs(FileChooser& chooser, QWidget* window);
  ~WindowFileDialogs();  // the host asks at the terminal again

  // From now on nothing is chosen (the window is closing).
  void close() { closing_ = true; }

 private:
  std::optional<std::string> chooseHere(const FileChooser::Request& request);

  FileChooser& chooser_;
  QPointer<QWidget> window_;
  std::atomic<bool> closing_{false};
};

}  // namespace hexaform::desktop
