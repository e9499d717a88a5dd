/*
 * Turns the dialog model's notices into windows, held in a map by the dialog's serial. A notice of
 * opening adds a window, one of closing removes it, and other changes are passed on to the window.
 * A modal dialog waits in a nested event loop that ends on the closed signal, so the map entry has
 * to be gone before that signal goes out.
 */
#include "desktop/dialog_windows.h"

#include <QEventLoop>

#include "gui/dialogs.h"

namespace hexaform::desktop {

DialogWindows::DialogWindows(gui::Dialogs& dialogs, QWidget* mainWindow)
    : dialogs_(dialogs), main_(mainWindow) {
  dialogs_.subscribe(this);
  dialogs_.setModalLoop([this](gui::Dialog& d) { runModal(d); });
  // Dialogs opened before the window was there, as when a scene brings back its windows.
  for (gui::Dialog* d : dialogs_.openDialogs()) open(*d);
}

DialogWindows::~DialogWindows() {
  dialogs_.setModalLoop(nullptr);
  dialogs_.unsubscribe(this);
  // A window deleted elsewhere has left a null pointer here, and deleting null does nothing.
  for (auto& [serial, w] : windows_) delete w.data();
  windows_.clear();
}

DialogWindow* DialogWindows::window(int32_t serial) const {
  auto it = windows_.find(serial);
  return it == windows_.end() ? nullptr : it->second.data();
}

std::vector<DialogWindow*> DialogWindows::windows() const {
  std::vector<DialogWindow*> all;
  for (const auto& [serial, w] : windows_)
    if (w) all.push_back(w.data());
  return all;
}

void DialogWindows::open(gui::Dialog& dialog) {
  if (window(dialog.serial)) return;
  auto* w = new DialogWindow(dialogs_, dialog, main_);
  const bool modal = dialog.type == DLG_TYPE_BLOCKING || dialog.type == DLG_TYPE_BLOCKING_SIZABLE;
  // Set before show, as Qt does not apply a new modality to a window already visible.
  if (modal) w->setWindowModality(Qt::ApplicationModal);
  windows_[dialog.serial] = w;
  w->show();
  emit opened(w);
}

void DialogWindows::dialogChanged(gui::Dialog& dialog, const gui::DialogChange& change) {
  using What = gui::DialogChange::What;
  if (change.what == What::Opened) return open(dialog);
  DialogWindow* w = window(dialog.serial);
  if (!w) return;
  if (change.what == What::Closed) {
    windows_.erase(dialog.serial);
    w->closeFromModel();
    emit closed(dialog.serial);
    return;
  }
  w->follow(change);
}

// Qt's loop turns, every window but the dialog's blocked, until the dialog is closed.
void DialogWindows::runModal(gui::Dialog& dialog) {
  // Copied because the dialog may be gone when the loop returns; the test below looks it up again
  // by serial.
  const int32_t serial = dialog.serial;
  DialogWindow* w = window(serial);
  if (!w) return;
  QEventLoop loop;
  connect(this, &DialogWindows::closed, &loop, [&](int32_t which) {
    if (which == serial) loop.quit();
  });
  connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
  auto closed = [&] {
    gui::Dialog* d = dialogs_.bySerial(serial);
    return !d || !d->open;
  };
  while (!closed() && window(serial)) loop.exec();
}

}  // namespace hexaform::desktop
