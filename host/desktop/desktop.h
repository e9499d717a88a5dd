// The host on the desktop: Qt's loop runs the host's main-thread loop, the main window shows
// the active document, plug-in dialogs are windows of their own, message boxes are modal boxes
// and Escape reaches the plug-ins. Made
// after the application object and the plug-ins, ended before the host.
#pragma once

#include <memory>

#include "desktop/dialog_windows.h"
#include "desktop/escape_key.h"
#include "desktop/host_events.h"
#include "desktop/main_window.h"
#include "desktop/qt_event_loop.h"
#include "desktop/scene_session.h"
#include "desktop/window_message_boxes.h"

namespace hexaform::desktop {

class Desktop {
 public:
  explicit Desktop(Host& host);
  ~Desktop();  // shuts down first when that has not been done

  MainWindow& window() { return *window_; }
  DialogWindows& dialogWindows() { return *dialogWindows_; }
  SceneSession& session() { return session_; }
  QtEventLoop& loop() { return loop_; }

  // Asks the running jobs to stop and waits for them while the loops still turn (a job may
  // hand work to the main thread on its way out); boxes they ask for get their default answer.
  void shutDown();

 private:
  Host& host_;
  QtEventLoop loop_;
  HostEvents events_;
  SceneSession session_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<DialogWindows> dialogWindows_;
  WindowMessageBoxes boxes_;
  EscapeKey escape_;
  bool shutDown_ = false;
};

}  // namespace hexaform::desktop
