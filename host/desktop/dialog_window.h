// One plug-in dialog as a window of its own, built from the host's dialog model: groups in
// their columns, the controls of gadget_widgets, and the dialog's title. The user's input goes
// to the model, which tells the plug-in; what the plug-in changes comes back as changes.
#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "gui/dialog.h"

class QVBoxLayout;

namespace hexaform::gui {
class Dialogs;
}

namespace hexaform::desktop {

class DialogWindow : public QWidget {
  Q_OBJECT
 public:
  DialogWindow(gui::Dialogs& dialogs, gui::Dialog& dialog, QWidget* parent);

  int32_t serial() const { return serial_; }
  // Follows one change of the model.
  void follow(const gui::DialogChange& change);
  // The model closed the dialog: the window goes without asking it again.
  void closeFromModel();
  // The widget that shows the gadget of that ID, or null.
  QWidget* widgetOf(int32_t id) const;

 protected:
  // The user's close: the dialog may keep itself open.
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  gui::Dialog* dialog() const;
  // Gadgets were added or removed: the old widgets show them no more, and new ones are built
  // once the call that changed them has returned (it may come from a widget about to go).
  void scheduleRebuild();
  void rebuild();
  QWidget* build(const gui::Gadget& gadget);
  QWidget* buildGroup(const gui::Gadget& group);
  void refresh(int32_t id);
  void settleLayouts();
  void fitLater();
  void notePlacement();
  void press(int32_t id);
  void type(int32_t id, const QString& text);

  struct View {
    const gui::Gadget* gadget;
    QWidget* widget;
  };

  gui::Dialogs& dialogs_;
  const int32_t serial_;
  QVBoxLayout* frame_;
  QWidget* content_ = nullptr;
  std::vector<View> views_;  // valid until the next change of the layout
  bool rebuildPending_ = false, fitPending_ = false, closing_ = false;
};

}  // namespace hexaform::desktop
