/*
 * Shows one dialog of the model as a window and keeps the two in step. `rebuild` makes widgets
 * from the gadgets and notes each pair in `views_`; `follow` then refreshes single widgets, or
 * schedules a rebuild when the layout changes. What the user does goes the other way, through
 * `press`, `type` and `closeEvent` to `dialogs_`. The window holds the dialog's serial and looks
 * it up at each use, since the dialog may close first.
 */
#include "desktop/dialog_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "desktop/gadget_widgets.h"
#include "desktop/user_area_widget.h"
#include "gui/dialogs.h"

namespace hexaform::desktop {

using gui::DialogChange;
using gui::Gadget;
using gui::GadgetKind;

DialogWindow::DialogWindow(gui::Dialogs& dialogs, gui::Dialog& dialog, QWidget* parent)
    : QWidget(parent, Qt::Window),
      dialogs_(dialogs),
      serial_(dialog.serial),
      frame_(new QVBoxLayout(this)) {
  setObjectName(QString("dialog-%1").arg(serial_));
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowTitle(QString::fromStdString(dialog.title));
  const gui::Placement& p = dialog.placement;
  // A size or position that is not set is left to Qt.
  if (p.w > 0 && p.h > 0) resize(p.w, p.h);
  if (p.x >= 0 && p.y >= 0) move(p.x, p.y);
  rebuild();
}

// Null once the dialog is gone or no longer open, so callers test it each time.
gui::Dialog* DialogWindow::dialog() const {
  gui::Dialog* d = dialogs_.bySerial(serial_);
  return d && d->open ? d : nullptr;
}

void DialogWindow::follow(const DialogChange& change) {
  using What = DialogChange::What;
  switch (change.what) {
    case What::Layout:
      scheduleRebuild();
      break;
    case What::Arranged:
      fitLater();
      break;
    case What::Title:
      if (gui::Dialog* d = dialog()) setWindowTitle(QString::fromStdString(d->title));
      break;
    case What::Visibility:
      refresh(change.gadget);
      fitLater();
      break;
    case What::Value:
    case What::Enabled:
    case What::Image:
    case What::Drawn:
      refresh(change.gadget);
      break;
    case What::Opened:
    case What::Closed:
      break;
  }
}

void DialogWindow::scheduleRebuild() {
  // The views point at gadgets the layout change may have removed, so they go at once; until the
  // rebuild, `refresh` and `widgetOf` find nothing.
  views_.clear();
  if (rebuildPending_) return;
  rebuildPending_ = true;
  // Waiting for the next turn merges several changes into one rebuild, and keeps a widget from
  // being deleted while its own signal is still being handled. With `this` as context, the call
  // lapses if the window goes first.
  QTimer::singleShot(0, this, [this] { rebuild(); });
}

void DialogWindow::rebuild() {
  rebuildPending_ = false;
  views_.clear();
  delete content_;
  content_ = new QWidget;
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  if (gui::Dialog* d = dialog())
    for (const auto& child : d->root().children) column->addWidget(build(*child));
  column->addStretch(1);
  frame_->addWidget(content_);
  fitLater();
}

QWidget* DialogWindow::build(const Gadget& g) {
  // A radio group without child gadgets is made as a single widget instead.
  const bool group = g.kind == GadgetKind::Group || g.kind == GadgetKind::DialogButtons ||
                     (g.kind == GadgetKind::RadioGroup && !g.children.empty());
  QWidget* w = group ? buildGroup(g)
               : g.kind == GadgetKind::UserArea
                   ? new UserAreaWidget(dialogs_, serial_, g.id)
                   : makeGadgetWidget(g, {[this](int32_t id) { press(id); },
                                          [this](int32_t id, const QString& t) { type(id, t); }});
  views_.push_back({&g, w});
  if (!group) showGadget(w, g);
  w->setHidden(g.hidden);
  w->setEnabled(g.enabled);
  return w;
}

// A group lays its gadgets out row by row in its columns; one with a title is framed.
QWidget* DialogWindow::buildGroup(const Gadget& g) {
  QWidget* box = g.text.empty() ? new QWidget : new QGroupBox(QString::fromStdString(g.text));
  if (g.id) box->setObjectName(QString("gadget-%1").arg(g.id));
  auto* grid = new QGridLayout(box);
  if (g.text.empty()) grid->setContentsMargins(0, 0, 0, 0);
  const bool buttonRow = g.kind == GadgetKind::DialogButtons;
  // Buttons share one row, a column each; at least 1 keeps the division below valid. With 2
  // columns, the child at index 3 goes to row 1, column 1.
  const int columns =
      buttonRow ? int(std::max<size_t>(1, g.children.size())) : std::max(1, int(g.columns));
  int index = 0;
  for (const auto& child : g.children) {
    grid->addWidget(build(*child), index / columns, index % columns);
    ++index;
  }
  if (buttonRow) grid->setAlignment(Qt::AlignRight);
  return box;
}

void DialogWindow::refresh(int32_t id) {
  for (const View& v : views_) {
    // Id 0 refreshes every view, and the loop runs on after a match, so gadgets that share an id
    // are all updated.
    if (id && v.gadget->id != id) continue;
    if (v.gadget->isGroup() || v.gadget->kind == GadgetKind::DialogButtons) {
      v.widget->setHidden(v.gadget->hidden);
      v.widget->setEnabled(v.gadget->enabled);
    } else {
      showGadget(v.widget, *v.gadget);
    }
  }
}

QWidget* DialogWindow::widgetOf(int32_t id) const {
  for (const View& v : views_)
    if (v.gadget->id == id) return v.widget;
  return nullptr;
}

// Brings every layout of the window up to date, innermost first: a gadget shown or hidden
// deep in a group counts in the window's size at once, not after a chain of layout requests.
void DialogWindow::settleLayouts() {
  const QList<QWidget*> nested = findChildren<QWidget*>();
  // Each widget comes before its descendants: from the back, every child before its parent.
  for (auto it = nested.rbegin(); it != nested.rend(); ++it)
    if (QLayout* layout = (*it)->layout()) layout->activate();
  frame_->activate();
}

// A window that shows fewer gadgets than before shrinks to them, once per turn of the loop.
void DialogWindow::fitLater() {
  if (fitPending_) return;
  fitPending_ = true;
  QTimer::singleShot(0, this, [this] {
    fitPending_ = false;
    if (!content_) return;
    // adjustSize goes by the size hints, which are stale until the nested layouts are settled.
    settleLayouts();
    adjustSize();
  });
}

void DialogWindow::press(int32_t id) {
  if (gui::Dialog* d = dialog()) dialogs_.press(*d, id);
}

void DialogWindow::type(int32_t id, const QString& text) {
  if (gui::Dialog* d = dialog()) dialogs_.type(*d, id, text.toStdString());
}

void DialogWindow::closeFromModel() {
  // Set before hiding, so that a close event from here on asks the model for nothing. Deletion
  // waits for the event loop, as one of this window's own handlers may be running.
  closing_ = true;
  views_.clear();
  hide();
  deleteLater();
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  // The window goes when the model tells it the dialog closed.
  event->ignore();
  if (gui::Dialog* d = dialog(); d && !closing_) dialogs_.requestClose(*d);
}

void DialogWindow::notePlacement() {
  // x() and y() include the window frame while width() and height() leave it out, which is what
  // move() and resize() in the constructor take.
  if (gui::Dialog* d = dialog()) d->placement = {x(), y(), width(), height()};
}

void DialogWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  notePlacement();
}

void DialogWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  notePlacement();
}

}  // namespace hexaform::desktop
