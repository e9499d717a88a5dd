/*
 * Puts the application's window together and keeps its title and undo entries in step with the
 * scene. The constructor makes the panels, docks them, builds the menus and only then makes the
 * connections. Host events go to the console, the status line and the session. A plug-in's scene
 * change takes the longer way: it reaches the session's changedElsewhere, and the title and the
 * history follow the session's own sceneChanged signal. Both are also shown once by hand during
 * construction, as no signal has come by then.
 */
#include "desktop/main_window.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

#include "desktop/console_panel.h"
#include "desktop/file_menu.h"
#include "desktop/host_events.h"
#include "desktop/object_tree.h"
#include "desktop/plugin_menu.h"
#include "desktop/preview_panel.h"
#include "desktop/render_settings_panel.h"
#include "desktop/scene_session.h"
#include "desktop/status_line.h"
#include "desktop/time_slider.h"
#include "desktop/value_panel.h"
#include "hosting/host.h"

namespace hexaform::desktop {

namespace {

// The scroll area takes ownership of the panel. Being resizable, it stretches the panel to the
// dock's width and scrolls only when the panel needs more room than there is.
QWidget* scrolled(QWidget* panel) {
  auto* area = new QScrollArea;
  area->setWidget(panel);
  area->setWidgetResizable(true);
  return area;
}

}  // namespace

MainWindow::MainWindow(SceneSession& session, HostEvents& events)
    : session_(session),
      preview_(new PreviewPanel(session)),
      time_(new TimeSlider(session)),
      objects_(new ObjectTree(session)),
      values_(new ValuePanel(session)),
      renderSettings_(new RenderSettingsPanel(session)),
      console_(new ConsolePanel),
      status_(new StatusLine(session.host().console(), statusBar())) {
  auto* centre = new QWidget;
  auto* layout = new QVBoxLayout(centre);
  layout->addWidget(preview_, 1);
  layout->addWidget(time_);
  // The window takes over the centre widget, and with it the preview and the slider its layout
  // holds.
  setCentralWidget(centre);
  addPanels();
  addMenus();
  connect(&events, &HostEvents::consoleText, console_, &ConsolePanel::append);
  connect(&events, &HostEvents::statusChanged, status_, &StatusLine::show);
  connect(&events, &HostEvents::sceneChanged, &session_, &SceneSession::changedElsewhere);
  connect(&session_, &SceneSession::sceneChanged, this, &MainWindow::showTitle);
  resize(1280, 800);
  showTitle();
}

MainWindow::~MainWindow() { hide(); }

// file_ is set by addMenus during construction, so it is there before a close can be asked for. An
// ignored event leaves the window open.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (file_->mayLeaveScene())
    event->accept();
  else
    event->ignore();
}

void MainWindow::addPanels() {
  auto dock = [this](const QString& title, QWidget* panel, Qt::DockWidgetArea area) {
    auto* d = new QDockWidget(title, this);
    d->setObjectName(title);
    d->setWidget(panel);
    addDockWidget(area, d);
    return d;
  };
  QDockWidget* tree = dock(tr("Objects"), objects_, Qt::LeftDockWidgetArea);
  QDockWidget* values = dock(tr("Values"), scrolled(values_), Qt::RightDockWidgetArea);
  QDockWidget* settings =
      dock(tr("Render Settings"), scrolled(renderSettings_), Qt::RightDockWidgetArea);
  QDockWidget* console = dock(tr("Console"), console_, Qt::BottomDockWidgetArea);
  // Values and settings share the right area one above the other, so they get the same width here
  // and split the height below.
  resizeDocks({tree, values, settings}, {220, 340, 340}, Qt::Horizontal);
  resizeDocks({values, settings, console}, {330, 330, 150}, Qt::Vertical);
}

void MainWindow::addMenus() {
  file_ = new FileMenu(session_, this);
  menuBar()->addMenu(file_);
  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  undo_ = edit->addAction(tr("&Undo"), QKeySequence::Undo, &session_, [this] { session_.undo(); });
  redo_ = edit->addAction(tr("&Redo"), QKeySequence::Redo, &session_, [this] { session_.redo(); });
  connect(&session_, &SceneSession::sceneChanged, this, &MainWindow::showHistory);
  // Both actions must exist by now, since showHistory writes to them without a check.
  showHistory();
  edit->addSeparator();
  edit->addAction(tr("&Fit to Display"), &session_, [this] {
    QString error;
    if (!session_.fitToDisplay(error)) QMessageBox::warning(this, tr("Fit to Display"), error);
  });
  plugins_ = new PluginMenu(session_, this);
  menuBar()->addMenu(plugins_);
}

void MainWindow::showHistory() {
  const scene::Document* doc = session_.document();
  // With a step called "Move" the entry reads "&Undo Move"; with nothing to undo, or a step
  // without a name, it stays the plain verb.
  auto name = [](const QString& verb, bool can, const std::string& step) {
    return can && !step.empty() ? verb + " " + QString::fromStdString(step) : verb;
  };
  undo_->setEnabled(doc && doc->history.canUndo());
  redo_->setEnabled(doc && doc->history.canRedo());
  undo_->setText(name(tr("&Undo"), undo_->isEnabled(), doc ? doc->history.undoName() : ""));
  redo_->setText(name(tr("&Redo"), redo_->isEnabled(), doc ? doc->history.redoName() : ""));
}

void MainWindow::showTitle() {
  const scene::Document* doc = session_.document();
  const QString name =
      doc && !doc->name.empty() ? QString::fromStdString(doc->name) : tr("Untitled");
  // A changed document called "Lamp" shows as "Lamp * — Hexaform".
  setWindowTitle(name + (doc && doc->changed ? " *" : "") + " — Hexaform");
}

}  // namespace hexaform::desktop
