// The real plug-in's control dialog in the desktop window, worked with Qt Test on the offscreen
// platform as an artist works it: from the demo scene without a rig, through the wizard, to a
// finished render of the eight cameras. The grabbed pictures stay in grabs/ of the build folder.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "desktop/desktop.h"
#include "desktop/object_tree.h"
#include "desktop/plugin_menu.h"
#include "desktop/preview_panel.h"
#include "desktop/render_settings_panel.h"
#include "desktop/screenshot.h"
#include "desktop/status_line.h"
#include "desktop/time_slider.h"
#include "gui/window_layouts.h"
#include "table/table_host.h"
#include "window_checks.h"

using namespace hexaform;
using namespace hexaform::desktop;
using window_checks::answerBoxes;
using window_checks::difference;
using window_checks::keep;
using window_checks::litShare;

namespace {

// Every wait: the window, its preview and the plug-in share the machine with whatever else runs,
// and a wait ends as soon as what it waits for is there.
constexpr int kPatienceMs = 180'000;

// The wizard's steps and their controls in the control dialog.
enum : int32_t {
  kMergeStep = 10016,
  kMerge = 10017,
  kSwitchStep = 10018,
  kSwitch = 10019,
  kRenderStep = 10020,
  kRender = 10021,
  kOutputPath = 10023,
  kProgressStep = 10024,
  kBar = 10025,
  kStatusText = 10030,
};

const char kFinished[] = "The Oculane render has finished.";

// The values a bar showed, each once, in the order it showed them.
void note(QList<int>& shown, int value) {
  if (shown.isEmpty() || shown.back() != value) shown << value;
}

QString listed(const QList<int>& values) {
  QStringList texts;
  for (int v : values) texts << QString::number(v);
  return texts.join(' ');
}

}  // namespace

class ControlWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TableHost> host;
  std::unique_ptr<Desktop> desktop;
  // Files of this test alone: runs in other checkouts write beside it.
  std::unique_ptr<QTemporaryDir> scratch;

  MainWindow& window() { return desktop->window(); }
  PreviewPanel& preview() { return *window().preview(); }

  void waitForPreview() { QTRY_VERIFY_WITH_TIMEOUT(preview().refined(), kPatienceMs); }

  // The part of a picture of the main window that shows the preview's picture: fitted into its
  // view and centred, on black.
  QImage previewIn(const QImage& shot) {
    auto* view = preview().findChild<PreviewView*>();
    const QSize fitted = preview().image().size().scaled(view->size(), Qt::KeepAspectRatio);
    const QPoint corner((view->width() - fitted.width()) / 2,
                        (view->height() - fitted.height()) / 2);
    return shot.copy(QRect(view->mapTo(&window(), corner), fitted));
  }

  void pick(const QString& command) {
    window().pluginMenu()->rebuild();
    QAction* entry = window().pluginMenu()->entry(command);
    QVERIFY2(entry, qPrintable(command));
    QVERIFY(entry->isEnabled());
    entry->trigger();
  }

  // The control of that gadget once the window has built it.
  template <class Widget>
  Widget* control(DialogWindow* dialog, int32_t id) {
    Widget* found = nullptr;
    [&] {
      QTRY_VERIFY_WITH_TIMEOUT((found = qobject_cast<Widget*>(dialog->widgetOf(id))), kPatienceMs);
    }();
    return found;
  }

  static bool shown(DialogWindow* dialog, int32_t step) {
    QWidget* group = dialog->widgetOf(step);
    return group && group->isVisible();
  }

  // The wizard shows that step and no other.
  static bool onlyStep(DialogWindow* dialog, int32_t step) {
    for (int32_t s : {kMergeStep, kSwitchStep, kRenderStep, kProgressStep})
      if (shown(dialog, s) != (s == step)) return false;
    return true;
  }

  static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

  // The panel's number field of that label, as the panel is built now.
  static QSpinBox* spinBox(QWidget* panel, const QString& label) {
    QSpinBox* found = nullptr;
    [&] { QTRY_VERIFY((found = panel->findChild<QSpinBox*>(label))); }();
    return found;
  }

  // Types text into a field as the user does, ending with Return.
  static void typeInto(QWidget* field, const QString& text) {
    QVERIFY(field);
    field->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
    if (auto* box = qobject_cast<QAbstractSpinBox*>(field)) box->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }

  // The demo in the window, its preview drawn.
  void openDemo() {
    QString error;
    QVERIFY2(desktop->session().open(DEMO_SCENE, error), qPrintable(error));
    window().resize(900, 600);
    window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    waitForPreview();
  }

  // Plug-ins › Oculane Control on the demo without a rig: its window at the merge step.
  DialogWindow* openControl() {
    const size_t before = desktop->dialogWindows().windows().size();
    pick("Oculane Control");
    DialogWindow* dialog = nullptr;
    [&] {
      QTRY_COMPARE_WITH_TIMEOUT(desktop->dialogWindows().windows().size(), before + 1, kPatienceMs);
      dialog = desktop->dialogWindows().windows().back();
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      QTRY_VERIFY_WITH_TIMEOUT(onlyStep(dialog, kMergeStep), kPatienceMs);
    }();
    return QTest::currentTestFailed() ? nullptr : dialog;
  }

  // Merges the rig and switches it on with the wizard's buttons.
  void toRenderStep(DialogWindow* dialog) {
    click(control<QPushButton>(dialog, kMerge));
    QTRY_VERIFY_WITH_TIMEOUT(onlyStep(dialog, kSwitchStep), kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(window().objects()->itemNamed("Oculane Camera 8"), kPatienceMs);
    click(control<QPushButton>(dialog, kSwitch));
    QTRY_VERIFY_WITH_TIMEOUT(onlyStep(dialog, kRenderStep), kPatienceMs);
  }

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void init() {
    host = std::make_unique<TableHost>();
    // The journal streams its events; the test reads back what it keeps.
    host->journal().keep(1 << 16);
    std::string error;
    QVERIFY2(host->load(OCULANE_PLUGIN_FOLDER, error), error.c_str());
    // More samples than the preview's: a render of several of the dialog's half-second ticks,
    // so that its bar is seen between its ends however fast the machine.
    host->rendering().overrideSamples(16);
    desktop = std::make_unique<Desktop>(*host);
    scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch->isValid());
  }

  void cleanup() {
    desktop.reset();
    host.reset();
    scratch.reset();
  }

  void the_wizard_leads_from_the_demo_to_a_finished_render_of_the_eight_cameras() {
    const QString folder = scratch->filePath("render");
    openDemo();
    const QImage first = window().grab().toImage();
    keep(first, "control-window-frame0.png");
    QVERIFY2(litShare(previewIn(first)) > 0.3, "the window's preview of the demo is mostly dark");
    window().timeSlider()->slider()->setValue(10);
    waitForPreview();
    const QImage later = window().grab().toImage();
    keep(later, "control-window-frame10.png");
    QVERIFY2(difference(previewIn(first), previewIn(later)) > 0.5,
             "the window's preview did not follow the time slider");

    DialogWindow* dialog = openControl();
    QVERIFY(dialog);
    keep(grabWindows(&window()), "control-merge-step.png");
    QCOMPARE(dialog->windowTitle(), "Oculane: demo.hxf");
    toRenderStep(dialog);
    if (QTest::currentTestFailed()) return;

    const QString out = folder + "/shot.png";
    typeInto(control<QWidget>(dialog, kOutputPath)->findChild<QLineEdit*>(), out);
    keep(grabWindows(&window()), "control-render-step.png");

    // What the two bars show while the job runs, and the windows when its end is told; where the
    // status bar showed another figure than the dialog's bar at that moment, and the times the
    // dialog's progress step told.
    QList<int> dialogBar, statusBar;
    QStringList apart, times;
    QImage told;
    int barWhenTold = -1;
    const QObject scope;  // the watches end with the locals they write
    QTimer watch;
    connect(&watch, &QTimer::timeout, &scope, [&] {
      auto* bar = qobject_cast<QProgressBar*>(dialog->widgetOf(kBar));
      if (bar && bar->isVisible()) note(dialogBar, bar->value());
    });
    connect(window().statusLine(), &StatusLine::shown, &scope, [&](const QString&, int percent) {
      if (percent < 0) return;
      note(statusBar, percent);
      auto* bar = qobject_cast<QProgressBar*>(dialog->widgetOf(kBar));
      if (bar && bar->isVisible() && bar->maximum() > 0 &&
          bar->value() * 100 / bar->maximum() != percent)
        apart << QString("%1/%2 against %3%").arg(bar->value()).arg(bar->maximum()).arg(percent);
      if (auto* text = qobject_cast<QLabel*>(dialog->widgetOf(kStatusText));
          text && text->text().contains("elapsed"))
        times << text->text();
    });
    watch.start(10);
    const auto boxes = answerBoxes(window(), QMessageBox::Ok, [&](QMessageBox&) {
      if (!told.isNull()) return;
      told = grabWindows(&window());
      if (auto* bar = qobject_cast<QProgressBar*>(dialog->widgetOf(kBar)))
        barWhenTold = bar->isVisible() ? bar->value() : -1;
    });

    click(control<QPushButton>(dialog, kRender));
    QTRY_VERIFY_WITH_TIMEOUT(onlyStep(dialog, kProgressStep), kPatienceMs);
    // The progress step is numbered as the others are.
    QStringList progressTexts;
    for (QLabel* label : dialog->widgetOf(kProgressStep)->findChildren<QLabel*>())
      progressTexts << label->text();
    QVERIFY2(progressTexts.filter("Step 4 of 4").size() == 1, qPrintable(progressTexts.join("|")));
    QTRY_VERIFY_WITH_TIMEOUT(!boxes->isEmpty(), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(host->threads().running(), size_t(0), kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(onlyStep(dialog, kRenderStep), kPatienceMs);
    watch.stop();
    keep(told, "control-finished.png");
    keep(grabWindows(&window()), "control-after-render.png");

    QCOMPARE(boxes->size(), 1);
    QVERIFY2(boxes->front().startsWith(kFinished) && boxes->front().endsWith(out),
             qPrintable(boxes->front()));
    const auto answered = host->journal().events("message-box");
    QCOMPARE(answered.size(), size_t(1));
    QCOMPARE(answered[0].fields["answered_by"], "window");
    // Both bars moved forward while the job ran.
    const int full = control<QProgressBar>(dialog, kBar)->maximum();
    QVERIFY2(std::is_sorted(dialogBar.begin(), dialogBar.end()) &&
                 std::any_of(dialogBar.begin(), dialogBar.end(),
                             [full](int v) { return v > 0 && v < full; }),
             qPrintable(listed(dialogBar)));
    // (The status bar moves at the dialog's ticks, twice a second, as its bar does.)
    QVERIFY2(statusBar.size() >= 2 && statusBar.back() > statusBar.front(),
             qPrintable(listed(statusBar)));
    // ... showing one figure at each moment, with the times in the progress step.
    QVERIFY2(apart.isEmpty(), qPrintable(apart.join("; ")));
    QVERIFY2(!times.isEmpty(), "the progress step never told the time elapsed");
    const QRegularExpression timesTold(
        R"(^Rendering Frame \d+ "Oculane Camera \d"; \d+:\d\d elapsed(, \d+:\d\d left)?$)");
    for (const QString& t : times) QVERIFY2(timesTold.match(t).hasMatch(), qPrintable(t));
    QVERIFY2(std::any_of(times.begin(), times.end(),
                         [](const QString& t) { return t.contains("left"); }),
             qPrintable(times.join("; ")));
    // When the user is told, the dialog's bar is full.
    QCOMPARE(barWhenTold, full);
    for (int c = 1; c <= 8; ++c)
      for (const char* frame : {"shot0000.png", "shot0010.png"})
        QVERIFY2(QFileInfo::exists(QString("%1/cam00%2/%3").arg(folder).arg(c).arg(frame)),
                 qPrintable(QString("camera %1, %2").arg(c).arg(frame)));
  }

  // Edits in the panels are kept while the control dialog holds the render settings: the size
  // and the range typed with it open are what the panel shows and what the render uses (the
  // panel once put back what the dialog held, and the render used the old size).
  void panel_edits_are_kept_while_the_control_dialog_is_open_and_the_render_uses_them() {
    host->rendering().overrideSamples(1);
    const QString folder = scratch->filePath("edits");
    openDemo();
    DialogWindow* dialog = openControl();
    QVERIFY(dialog);
    toRenderStep(dialog);
    if (QTest::currentTestFailed()) return;
    QWidget* panel = window().renderSettings();
    typeInto(spinBox(panel, "Width"), "64");
    typeInto(spinBox(panel, "To frame"), "1");
    // The panel is built again from the document on the loop's next turns.
    QTest::qWait(200);
    QCOMPARE(spinBox(panel, "Width")->value(), 64);
    QCOMPARE(spinBox(panel, "To frame")->value(), 1);
    typeInto(control<QWidget>(dialog, kOutputPath)->findChild<QLineEdit*>(), folder + "/shot.png");

    const auto boxes = answerBoxes(window(), QMessageBox::Ok);
    click(control<QPushButton>(dialog, kRender));
    QTRY_VERIFY_WITH_TIMEOUT(!boxes->isEmpty(), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(host->threads().running(), size_t(0), kPatienceMs);
    QVERIFY2(boxes->front().startsWith(kFinished), qPrintable(boxes->front()));
    for (int c = 1; c <= 8; ++c) {
      const QString camera = QString("%1/cam00%2/").arg(folder).arg(c);
      for (const char* frame : {"shot0000.png", "shot0001.png"})
        QCOMPARE(QImage(camera + frame).size(), QSize(64, 180));
      QVERIFY2(!QFileInfo::exists(camera + "shot0002.png"), qPrintable(camera));
    }
  }

  // The control dialog closed while its job runs and brought back by the saved window layout
  // follows the job again: its progress step, the finished message, then the render step (its
  // timer was once left stopped: the window's new timer was taken for the one it had).
  void the_control_dialog_restored_while_its_job_runs_follows_it_to_the_end() {
    const QString folder = scratch->filePath("restore");
    QVERIFY(QDir().mkpath(folder));
    openDemo();
    DialogWindow* dialog = openControl();
    QVERIFY(dialog);
    toRenderStep(dialog);
    if (QTest::currentTestFailed()) return;
    typeInto(control<QWidget>(dialog, kOutputPath)->findChild<QLineEdit*>(), folder + "/shot.png");
    click(control<QPushButton>(dialog, kRender));
    QTRY_VERIFY_WITH_TIMEOUT(onlyStep(dialog, kProgressStep), kPatienceMs);

    // The layout as the host saves it beside a scene, read back as it restores it.
    const std::string layoutFile = (folder + "/scene.layout.json").toStdString();
    std::string error;
    QVERIFY2(gui::writeWindowLayout(layoutFile, gui::openWindows(host->dialogs()), error),
             error.c_str());
    QPointer<DialogWindow> closing = dialog;
    dialog->close();
    QTRY_VERIFY(!closing);
    QVERIFY(host->dialogs().openDialogs().empty());
    const auto boxes = answerBoxes(window(), QMessageBox::Ok);
    decltype(gui::openWindows(host->dialogs())) layout;
    QVERIFY2(gui::readWindowLayout(layoutFile, layout, error), error.c_str());
    QCOMPARE(gui::restoreWindows(host->commands(), host->journal(), layout), 1);
    QTRY_COMPARE_WITH_TIMEOUT(desktop->dialogWindows().windows().size(), size_t(1), kPatienceMs);
    DialogWindow* back = desktop->dialogWindows().windows().front();
    QTRY_VERIFY_WITH_TIMEOUT(onlyStep(back, kProgressStep), kPatienceMs);

    QTRY_VERIFY_WITH_TIMEOUT(!boxes->isEmpty(), kPatienceMs);
    QVERIFY2(boxes->front().startsWith(kFinished), qPrintable(boxes->front()));
    QTRY_VERIFY_WITH_TIMEOUT(onlyStep(back, kRenderStep), kPatienceMs);
    QCOMPARE(host->threads().running(), size_t(0));
    QCOMPARE(boxes->size(), 1);
  }
};

QTEST_MAIN(ControlWindowTest)
#include "control_window_test.moc"
