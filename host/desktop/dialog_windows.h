// Every open plug-in dialog as a window beside the main window: made when the model opens a
// dialog, told its changes, gone when it closes. A modal dialog blocks the other windows while
// Qt's loop runs on.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <map>
#include <vector>

#include "desktop/dialog_window.h"
#include "gui/dialog.h"

namespace hexaform::gui {
class Dialogs;
}

namespace hexaform::desktop {

class DialogWindows : public QObject, private gui::DialogObserver {
  Q_OBJECT
 public:
  DialogWindows(gui::Dialogs& dialogs, QWidget* mainWindow);
  ~DialogWindows() override;  // stops watching; the windows go, the dialogs stay open

  // The window of a dialog, or null.
  DialogWindow* window(int32_t serial) const;
  std::vector<DialogWindow*> windows() const;

 signals:
  void opened(DialogWindow* window);
  void closed(int32_t serial);

 private:
  void dialogChanged(gui::Dialog& dialog, const gui::DialogChange& change) override;
  void open(gui::Dialog& dialog);
  void runModal(gui::Dialog& dialog);

  gui::Dialogs& dialogs_;
  QPointer<QWidget> main_;
  std::map<int32_t, QPointer<DialogWindow>> windows_;  // by the dialog's serial
};

}  // namespace hexaform::desktop
