/*
 * Joins the Qt windows to a running host and, at the end, keeps Qt's events turning until its jobs
 * have stopped.
 */
#include "desktop/desktop.h"

#include <QCoreApplication>
#include <chrono>
#include <thread>

#include "hosting/host.h"

namespace hexaform::desktop {

Desktop::Desktop(Host& host)
    : host_(host),
      loop_(host.events()),
      events_(host),
      session_(host),
      window_(std::make_unique<MainWindow>(session_, events_)),
      dialogWindows_(std::make_unique<DialogWindows>(host.dialogs(), window_.get())),
      boxes_(host.messageBoxes(), window_.get()),
      escape_(host.input()) {
  if (host_.documents().active()) session_.changedElsewhere();
}

Desktop::~Desktop() { shutDown(); }

void Desktop::shutDown() {
  // The destructor comes here again after an explicit call.
  if (shutDown_) return;
  shutDown_ = true;
  boxes_.close();
  host_.threads().stopAll();
  while (host_.threads().running() > 0) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One more turn handles what a job posted just before it ended.
  QCoreApplication::processEvents();
}

}  // namespace hexaform::desktop
