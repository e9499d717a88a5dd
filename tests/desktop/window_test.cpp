// The desktop window over a real host with the built plug-in, on Qt's offscreen platform.
#include <signal.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#include "desktop/console_panel.h"
#include "desktop/desktop.h"
#include "desktop/file_menu.h"
#include "desktop/object_tree.h"
#include "desktop/plugin_menu.h"
#include "desktop/preview_panel.h"
#include "desktop/recovery.h"
#include "desktop/render_settings_panel.h"
#include "desktop/status_line.h"
#include "desktop/time_slider.h"
#include "desktop/value_panel.h"
#include "scene/scene_file.h"
#include "table/table_host.h"
#include "views/panel.h"
#include "window_checks.h"

using namespace hexaform;
using namespace hexaform::desktop;

namespace {

// Previews and renders can take far longer than the five seconds the QTRY macros allow by default.
// This is only an upper limit: a wait ends as soon as its condition holds.
constexpr int kPatienceMs = 120'000;

}  // namespace

using window_checks::answerBoxes;
using window_checks::answerNextBox;
using window_checks::difference;
using window_checks::interlacedShare;
using window_checks::keep;
using window_checks::listed;
using window_checks::litShare;
using window_checks::singleComponentShare;

class WindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TableHost> host;
  std::unique_ptr<Desktop> desktop;
  // Files of this test alone: runs in other checkouts write beside it.
  std::unique_ptr<QTemporaryDir> scratch;

  MainWindow& window() { return desktop->window(); }
  PreviewPanel& preview() { return *window().preview(); }
  // Asked of the session each time, so a document must be open and the desktop must still exist.
  scene::Document& document() { return *desktop->session().document(); }

  // Returns with the demo loaded and its preview fully refined, so a later change of refined() to
  // false can only come from what the test does.
  void openDemo() {
    QString error;
    QVERIFY2(desktop->session().open(DEMO_SCENE, error), qPrintable(error));
    window().resize(900, 600);
    window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    waitForPreview();
  }

  void waitForPreview() { QTRY_VERIFY_WITH_TIMEOUT(preview().refined(), kPatienceMs); }

  // Picks a plug-in command as a user would. The menu is rebuilt first so that the entry and its
  // enabled state fit the present document.
  void pick(const QString& command) {
    window().pluginMenu()->rebuild();
    QAction* entry = window().pluginMenu()->entry(command);
    QVERIFY2(entry, qPrintable(command));
    QVERIFY(entry->isEnabled());
    entry->trigger();
  }

  // Points the active render settings at a folder of the test's own.
  void setOutputFolder(const QString& name) {
    const QString folder = scratch->filePath(name);
    desktop->session().edit("Output path", [&](scene::Document& doc) {
      doc.activeRenderData()->settings.set(RS_PATH,
                                           scene::FilePath{(folder + "/frames.png").toStdString()});
    });
  }

  // The demo scene with the mesh file it reads, in folder (made afresh); the scene's file.
  static QString copyOfDemo(const QString& folder) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QDir examples = QFileInfo(DEMO_SCENE).dir();
    for (const char* file : {"demo.hxf", "pyramid.obj"})
      QFile::copy(examples.filePath(file), folder + "/" + file);
    return folder + "/demo.hxf";
  }

  static QByteArray contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Presses the left button in the middle of widget, moves it by `by` and lets go.
  static void drag(QWidget& widget, QPoint by) {
    const QPointF from = QRectF(widget.rect()).center(), to = from + by;
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
      QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, {});
      QApplication::sendEvent(&widget, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  }

  // Finds an editor by its object name, which the panels set to the label. Panels may fill in
  // later, so it waits, and a pointer from before a rebuild should not be reused; ask again
  // instead.
  template <class Field>
  Field* field(QWidget* panel, const QString& label) {
    Field* found = nullptr;
    [&] { QTRY_VERIFY((found = panel->findChild<Field*>(label))); }();
    return found;
  }

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void init() {
    host = std::make_unique<TableHost>();
    // The journal streams its events; the tests read back what it keeps.
    host->journal().keep(1 << 16);
    std::string error;
    QVERIFY2(host->load(OCULANE_PLUGIN_FOLDER, error), error.c_str());
    // The renders' pictures are not what these tests look at: few samples keep them quick.
    host->rendering().overrideSamples(4);
    desktop = std::make_unique<Desktop>(*host);
    scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch->isValid());
  }

  void cleanup() {
    desktop.reset();
    host.reset();
    scratch.reset();
  }

  void preview_is_drawn_and_follows_the_time_slider() {
    openDemo();
    const QImage first = preview().image();
    keep(first, "preview-frame0.png");
    keep(window().grab().toImage(), "window-frame0.png");
    // More than three tenths of the pixels must be brighter than grey level 40, so a black or
    // nearly empty picture fails.
    QVERIFY2(litShare(first) > 0.3, "the preview of the demo is mostly dark");

    window().timeSlider()->slider()->setValue(10);
    QCOMPARE(document().time, scene::frameTime(10, 25));
    // The move must have restarted the preview already. Otherwise the wait below would end at once
    // and the old picture would be compared with itself.
    QVERIFY(!preview().refined());
    waitForPreview();
    const QImage last = preview().image();
    keep(last, "preview-frame10.png");
    // The near ball moves and the box turns from frame 0 to frame 10.
    QVERIFY2(difference(first, last) > 0.5, "the preview did not change with the time");
  }

  void preview_refines_from_coarse_to_full_size() {
    QList<int> passes, widths;
    const QObject scope;  // the watch ends with the locals it writes
    // Connected before the demo opens, so that the first passes are seen as well.
    connect(&preview(), &PreviewPanel::passShown, &scope, [&](int pass, bool) {
      passes << pass;
      widths << preview().image().width();
    });
    openDemo();
    // Only the last four passes count, because resizing and showing the window can restart the
    // refinement and leave unfinished runs earlier in the list.
    QCOMPARE(passes.mid(passes.size() - 4), QList<int>({0, 1, 2, 3}));
    // Coarse first: a quarter, a half, then the full width twice (the last with more samples).
    const int full = widths.back();
    // With a full width of 800 the list ends in 200, 400, 800, 800.
    QCOMPARE(widths.mid(widths.size() - 4), QList<int>({full / 4, full / 2, full, full}));
  }

  void merging_the_rig_from_the_menu_shows_it_in_the_tree_and_the_eight_views() {
    openDemo();
    QVERIFY(!window().objects()->itemNamed("World Oculane Control"));
    pick("Merge Oculane Rig");
    QTRY_VERIFY(window().objects()->itemNamed("World Oculane Control"));
    for (int c = 1; c <= 8; ++c)
      QVERIFY(window().objects()->itemNamed(QString("Oculane Camera %1").arg(c)));
    // Every name is shown whole: its cell holds its text, and the text lies inside the tree.
    ObjectTree& tree = *window().objects();
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
      const QRect cell = tree.visualItemRect(*it);
      const int text = tree.fontMetrics().horizontalAdvance((*it)->text(0));
      QVERIFY2(text < cell.width() && cell.left() + text < tree.viewport()->width(),
               qPrintable(QString("%1: %2 px in a cell of %3 from %4, in %5")
                              .arg((*it)->text(0))
                              .arg(text)
                              .arg(cell.width())
                              .arg(cell.left())
                              .arg(tree.viewport()->width())));
    }

    preview().setMode(PreviewMode::EightViews);
    waitForPreview();
    keep(preview().image(), "preview-eight-views.png");
    keep(window().grab().toImage(), "window-eight-views.png");
    const std::vector<QImage>& tiles = preview().views();
    QCOMPARE(int(tiles.size()), 8);
    for (int c = 0; c < 8; ++c) QVERIFY2(litShare(tiles[c]) > 0.2, qPrintable(QString::number(c)));
    // Cameras side by side see the near objects shift: the outer views differ most.
    QVERIFY(difference(tiles[0], tiles[7]) > difference(tiles[0], tiles[1]));
    QVERIFY(difference(tiles[0], tiles[1]) > 0);
    // The grid takes the rows and columns that fill the preview (four by two would fill less
    // than half of it here).
    const QSize area = preview().view()->size();
    const QSize shown = preview().image().size().scaled(area, Qt::KeepAspectRatio);
    QVERIFY2(double(shown.width()) * shown.height() > 0.6 * area.width() * area.height(),
             qPrintable(QString("%1x%2 in %3x%4")
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(area.width())
                            .arg(area.height())));
  }

  // The panel's picture and the wobble come from the eight views at hand, and follow edits.
  void panel_mode_shows_the_interlaced_subpixels_and_wobble_plays_the_views() {
    openDemo();
    pick("Merge Oculane Rig");
    QTRY_VERIFY(window().objects()->itemNamed("World Oculane Control"));
    QCOMPARE(preview().offerPanels(PANEL_PRESETS), QStringList());
    QCOMPARE(preview().panelChoice()->count(), 3);
    const int wide = preview().panelChoice()->findText("1920 x 1080", Qt::MatchContains);
    QVERIFY(wide >= 0);
    preview().panelChoice()->setCurrentIndex(wide);
    views::Panel panel;
    QCOMPARE(views::readPanel((QString(PANEL_PRESETS) + "/1080p.json").toStdString(), panel), "");
    preview().setMode(PreviewMode::EightViews);
    waitForPreview();

    int passes = 0;
    const QObject scope;
    connect(&preview(), &PreviewPanel::passShown, &scope, [&] { ++passes; });
    preview().setMode(PreviewMode::Panel);
    QTest::qWait(300);
    QCOMPARE(passes, 0);  // nothing rendered again
    const QImage picture = preview().image();
    keep(picture, "preview-panel.png");
    QCOMPARE(picture.size(), QSize(panel.width, panel.height));
    int counted = 0;
    const double share = interlacedShare(picture, panel, preview().views(), counted);
    QVERIFY2(counted > 200 && share > 0.9,
             qPrintable(QString("%1 of %2 subpixels").arg(share).arg(counted)));

    // Enlarged, each pixel shows as three stripes, each lit in one component.
    preview().zoomChoice()->setCurrentIndex(preview().zoomChoice()->findData(1));
    const double plainShare = singleComponentShare(preview().view()->grab().toImage());
    preview().zoomChoice()->setCurrentIndex(
        preview().zoomChoice()->findData(2 * PreviewView::kSubpixelZoom));
    // From the sky in the middle down to the floor, dragged as a user does.
    drag(*preview().view(), QPoint(0, -100 * 2 * PreviewView::kSubpixelZoom));
    const QImage subpixels = preview().view()->grab().toImage();
    keep(subpixels, "preview-panel-subpixels.png");
    QVERIFY2(litShare(subpixels) > 0.1, "the enlarged panel picture is dark");
    QVERIFY2(singleComponentShare(subpixels) > 0.97,
             qPrintable(QString::number(singleComponentShare(subpixels))));
    QVERIFY2(plainShare < 0.8, qPrintable(QString::number(plainShare)));

    // An edit renders the views again and the panel's picture follows.
    desktop->session().edit("Move", [](scene::Document& doc) {
      doc.findObject("Far Ball")->transform.position.y += 40;
    });
    waitForPreview();
    QVERIFY(difference(picture, preview().image()) > 0.5);
    QVERIFY(passes > 0);

    // The wobble steps through the views at hand, one camera to the next and back.
    passes = 0;
    preview().setMode(PreviewMode::Wobble);
    QList<int> shown;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000 && !(shown.contains(7) && shown.size() > 9)) {
      const std::vector<QImage>& views = preview().views();
      const int at = int(std::find(views.begin(), views.end(), preview().image()) - views.begin());
      QVERIFY(at < 8);
      if (shown.isEmpty() || shown.back() != at) shown << at;
      QTest::qWait(15);
    }
    QCOMPARE(passes, 0);
    QVERIFY2(shown.contains(7) && shown.size() > 9, qPrintable(listed(shown)));
    for (int i = 1; i < shown.size(); ++i)
      QVERIFY2(std::abs(shown[i] - shown[i - 1]) == 1, qPrintable(listed(shown)));
  }

  // The console shows its newest line as lines arrive, unless the user has scrolled back.
  void the_console_follows_its_newest_line_until_scrolled_back() {
    openDemo();
    ConsolePanel& console = *window().console();
    QScrollBar* bar = console.verticalScrollBar();
    for (int i = 0; i < 200; ++i) host->print("line " + std::to_string(i));
    QTRY_VERIFY(console.toPlainText().contains("line 199"));
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    bar->setValue(bar->maximum() / 2);
    const int readAt = bar->value();
    host->print("one more");
    QTRY_VERIFY(console.toPlainText().contains("one more"));
    QCOMPARE(bar->value(), readAt);
  }

  void an_edited_value_is_one_undo_step() {
    openDemo();
    window().objects()->itemNamed("Far Ball")->setSelected(true);
    QCOMPARE(QString::fromStdString(document().activeObject()->name), "Far Ball");
    auto* y = field<QDoubleSpinBox>(window().values(), "Position Y");
    const double before = y->value();
    // The new value must be in the document as soon as setValue() returns; only the preview is
    // waited for.
    y->setValue(before + 40);
    QCOMPARE(document().findObject("Far Ball")->transform.position.y, before + 40);
    QVERIFY(!preview().refined());
    waitForPreview();

    // A single undo has to take back the whole change of 40. From here on the field is looked up
    // anew, since the panel may have replaced its editors.
    QVERIFY(desktop->session().undo());
    QCOMPARE(document().findObject("Far Ball")->transform.position.y, before);
    // The panel shows the object as it is after the undo, not the one it showed before.
    QTRY_COMPARE(field<QDoubleSpinBox>(window().values(), "Position Y")->value(), before);
    QVERIFY(desktop->session().redo());
    QCOMPARE(document().findObject("Far Ball")->transform.position.y, before + 40);
  }

  void a_model_imported_from_the_file_menu_shows_fits_and_goes_in_one_undo_step_each() {
    openDemo();
    pick("Merge Oculane Rig");
    QTRY_VERIFY(window().objects()->itemNamed("World Oculane Control"));
    waitForPreview();
    const QImage before = preview().image();

    // The file dialog answered as a user does: the model's name typed, the button pressed.
    auto* poll = new QTimer(&window());
    connect(poll, &QTimer::timeout, [poll] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
      if (!name || !dialog->isVisible()) return;
      poll->stop();
      name->setText(TEST_MODELS "/glTF2/BoxTextured-glTF-Binary/BoxTextured.glb");
      static_cast<QDialog*>(dialog)->accept();
    });
    poll->start(20);
    QAction* import = nullptr;
    for (QAction* action : window().fileMenu()->actions())
      if (action->text().startsWith("&Import")) import = action;
    QVERIFY(import);
    import->trigger();
    QTRY_VERIFY(window().objects()->itemNamed("BoxTextured.glb"));
    QCOMPARE(QString::fromStdString(document().activeObject()->name), "BoxTextured.glb");

    QString error;
    QVERIFY2(desktop->session().fitToDisplay(error), qPrintable(error));
    waitForPreview();
    keep(preview().image(), "preview-imported-box.png");
    QVERIFY2(difference(before, preview().image()) > 0.01, "the preview does not show the box");

    const scene::Vec3 fitted = document().findObject("BoxTextured.glb")->transform.scale;
    QVERIFY(desktop->session().undo());  // the fit
    QCOMPARE(document().findObject("BoxTextured.glb")->transform.scale.x, 1.0);
    QVERIFY(fitted.x != 1.0);
    QVERIFY(desktop->session().undo());  // the import, whole
    QVERIFY(!document().findObject("BoxTextured.glb"));
    QTRY_VERIFY(!window().objects()->itemNamed("BoxTextured.glb"));
    QVERIFY(document().findObject("World Oculane Control"));
  }

  void rig_user_data_and_render_settings_are_editable() {
    openDemo();
    pick("Merge Oculane Rig");
    QTRY_VERIFY(window().objects()->itemNamed("World Oculane Control"));
    window().objects()->itemNamed("World Oculane Control")->setSelected(true);
    auto* spacing = field<QDoubleSpinBox>(window().values(), "Camera Spacing");
    spacing->setValue(spacing->value() * 2);
    QCOMPARE(
        std::get<double>(
            document().findObject("World Oculane Control")->findUserData("Camera Spacing")->value),
        spacing->value());
    // The rig's Switch is a choice of Off and On, not a number.
    auto* rigSwitch = field<QComboBox>(window().values(), "Switch");
    QCOMPARE(rigSwitch->count(), 2);
    QCOMPARE(rigSwitch->currentText(), "Off");
    rigSwitch->setCurrentIndex(1);
    emit rigSwitch->activated(1);
    QCOMPARE(std::get<int32_t>(
                 document().findObject("World Oculane Control")->findUserData("Switch")->value),
             1);

    auto* width = field<QSpinBox>(window().renderSettings(), "Width");
    width->setValue(640);
    QCOMPARE(document().activeRenderData()->settings.getInt(RS_WIDTH), 640);
    auto* path = window().renderSettings()->findChild<QLineEdit*>("outputPath");
    path->setText("elsewhere/frames.png");
    emit path->editingFinished();
    QCOMPARE(document().activeRenderData()->settings.getPath(RS_PATH).text, "elsewhere/frames.png");
    QVERIFY(desktop->session().undo());
    QCOMPARE(document().activeRenderData()->settings.getInt(RS_WIDTH), 640);
    QCOMPARE(document().activeRenderData()->settings.getPath(RS_PATH).text, "out/demo.png");
  }

  void a_job_threads_message_box_is_a_modal_box_and_its_status_is_shown() {
    host->rendering().choose("null");
    openDemo();
    setOutputFolder("no-camera");
    // Without the rig the render job finds no camera and tells the user from its thread.
    const auto shown = answerBoxes(window(), QMessageBox::Ok);
    pick("Oculane Render");
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isEmpty(), kPatienceMs);
    QVERIFY2(shown->front().contains("camera is missing"), qPrintable(shown->front()));
    QTRY_COMPARE_WITH_TIMEOUT(host->threads().running(), size_t(0), kPatienceMs);
    const auto boxes = host->journal().events("message-box");
    QCOMPARE(boxes.size(), size_t(1));
    QCOMPARE(boxes[0].fields["answered_by"], "window");
  }

  void a_file_request_is_the_file_dialog_on_any_thread() {
    const QString folder = scratch->filePath("files");
    QVERIFY(QDir().mkpath(folder));
    window().show();
    // Each dialog seen once: its title and whether it saves; the first is given a name, the
    // second is cancelled.
    auto seen = std::make_shared<QStringList>();
    auto last = std::make_shared<QPointer<QFileDialog>>();
    auto* poll = new QTimer(&window());
    connect(poll, &QTimer::timeout, [seen, last, folder] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible() || dialog == *last) return;
      *last = dialog;
      const bool saves = dialog->acceptMode() == QFileDialog::AcceptSave;
      *seen << dialog->windowTitle() + (saves ? " (save)" : " (open)");
      if (seen->size() > 1) return dialog->reject();
      // Typed into its name field, then its button pressed, as a user does.
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      if (!name) return dialog->reject();
      name->setText(folder + "/rig");
      static_cast<QDialog*>(dialog)->accept();
    });
    poll->start(20);

    const auto saved = host->fileChooser().choose({0, FILESELECT_SAVE, "Save the rig", "hxf"});
    QVERIFY(saved.has_value());
    QCOMPARE(QString::fromStdString(*saved), folder + "/rig.hxf");

    std::optional<std::string> opened = std::string("not asked");
    std::atomic<bool> asked{false};
    std::thread job([&] {
      opened = host->fileChooser().choose({0, FILESELECT_LOAD, "Open a scene", ""});
      asked = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(asked.load(), kPatienceMs);
    job.join();
    QVERIFY(!opened.has_value());

    QCOMPARE(*seen, QStringList({"Save the rig (save)", "Open a scene (open)"}));
    const auto requests = host->journal().events("file-select");
    QCOMPARE(requests.size(), size_t(2));
    for (const auto& request : requests)
      QCOMPARE(request.fields.at("answered_by").get<std::string>(), std::string("window"));
  }

  void a_render_shows_its_progress_in_the_status_bar() {
    // The ray tracer, not the quick null renderer: a job that ends before the window's loop
    // turns once would leave nothing to see.
    openDemo();
    pick("Merge Oculane Rig");
    const QString out = scratch->filePath("frames.png");
    desktop->session().edit("Output path", [&](scene::Document& doc) {
      doc.activeRenderData()->settings.set(RS_PATH, scene::FilePath{out.toStdString()});
    });
    int highest = -1;
    QStringList texts;
    const QObject scope;  // the watch ends with the locals it writes
    connect(window().statusLine(), &StatusLine::shown, &scope,
            [&](const QString& text, int percent) {
              highest = std::max(highest, percent);
              if (!text.isEmpty()) texts << text;
            });
    const auto boxes = answerBoxes(window(), QMessageBox::Ok);
    pick("Oculane Render");
    QTRY_COMPARE_WITH_TIMEOUT(host->threads().running(), size_t(0), kPatienceMs);
    QVERIFY2(highest > 0, "the status bar did not move");
    QVERIFY2(!texts.isEmpty() && texts.front().startsWith("Rendering Frame"),
             qPrintable(texts.join('|')));
    for (int c = 1; c <= 8; ++c)
      QVERIFY(QFileInfo::exists(scratch->filePath(QString("cam00%1/frames0000.png").arg(c))));
    QVERIFY2(boxes->isEmpty(), qPrintable(boxes->join('|')));
  }

  void escape_in_the_window_is_a_keyboard_event_once() {
    openDemo();
    // Qt hands a key that a field doesn't accept on to its parents, so one press can pass several
    // widgets. The focus is put in a field to make that happen.
    window().renderSettings()->findChild<QLineEdit*>("outputPath")->setFocus();
    QTest::keyClick(window().windowHandle(), Qt::Key_Escape);
    int32_t code = 0;
    QVERIFY(host->input().nextKey(BFM_INPUT_KEYBOARD, code));
    QCOMPARE(code, int32_t(KEY_ESC));
    // The queue must be empty after one read: the press was counted once. The A below must not
    // enter it at all.
    QVERIFY(!host->input().nextKey(BFM_INPUT_KEYBOARD, code));
    QTest::keyClick(window().windowHandle(), Qt::Key_A);
    QCOMPARE(host->input().pending(), size_t(0));
  }

  void text_typed_into_a_field_lands_when_the_window_goes() {
    openDemo();
    auto* path = window().renderSettings()->findChild<QLineEdit*>("outputPath");
    path->setFocus();
    path->selectAll();
    QTest::keyClicks(path, "typed/frames.png");
    // document() goes through the desktop, so the pointer is taken before the reset. The check
    // after it relies on the document outliving the desktop.
    scene::Document* doc = &document();
    // The window goes with the focus still in the field: its text is an edit like any other,
    // made while the panels it reaches are still there.
    desktop.reset();
    QCOMPARE(doc->activeRenderData()->settings.getPath(RS_PATH).text, "typed/frames.png");
  }

  // A command's changes are one undo step named after it; a command that changes nothing (a
  // render of a copy) is none.
  void a_command_is_one_undo_step_named_in_the_edit_menu() {
    host->rendering().choose("null");
    openDemo();
    setOutputFolder("hexaform-desktop-undo");
    pick("Merge Oculane Rig");
    QTRY_VERIFY(window().objects()->itemNamed("World Oculane Control"));
    QCOMPARE(window().undoAction()->text(), "&Undo Merge Oculane Rig");
    pick("Oculane Render");
    QTRY_COMPARE_WITH_TIMEOUT(host->threads().running(), size_t(0), kPatienceMs);
    QCOMPARE(window().undoAction()->text(), "&Undo Merge Oculane Rig");
    field<QSpinBox>(window().renderSettings(), "Width")->setValue(640);
    QCOMPARE(window().undoAction()->text(), "&Undo Width");

    window().undoAction()->trigger();
    QCOMPARE(document().activeRenderData()->settings.getInt(RS_WIDTH), 320);
    QCOMPARE(window().undoAction()->text(), "&Undo Merge Oculane Rig");
    QCOMPARE(window().redoAction()->text(), "&Redo Width");
    window().undoAction()->trigger();
    QVERIFY(!document().findObject("World Oculane Control"));
    QVERIFY(!document().findObject("Oculane Camera 1"));
    QTRY_VERIFY(!window().objects()->itemNamed("World Oculane Control"));
    QCOMPARE(window().undoAction()->text(), "&Undo Output path");
    QCOMPARE(window().redoAction()->text(), "&Redo Merge Oculane Rig");
    window().redoAction()->trigger();
    QVERIFY(document().findObject("Oculane Camera 8"));
  }

  // Escape pressed while no job runs (leaving a field, answering a box) is no stop of the job
  // started after it: such a job once ended at its first break test, having rendered nothing
  // and said nothing.
  void an_escape_pressed_before_a_render_does_not_stop_it() {
    host->rendering().choose("null");
    openDemo();
    setOutputFolder("hexaform-desktop-escape");
    pick("Merge Oculane Rig");
    QTRY_VERIFY(window().objects()->itemNamed("Oculane Camera 8"));
    QTest::keyClick(window().windowHandle(), Qt::Key_Escape);
    pick("Oculane Render");
    QTRY_COMPARE_WITH_TIMEOUT(host->threads().running(), size_t(0), kPatienceMs);
    // Frames 0 to 10 through the eight cameras.
    QCOMPARE(host->journal().events("render").size(), size_t(88));
  }

  // Quitting, closing the window or opening another scene with unsaved changes asks Save,
  // Discard or Cancel.
  void unsaved_changes_are_asked_about_before_they_leave_the_window() {
    const QString folder = scratch->filePath("unsaved");
    const QString scene = copyOfDemo(folder);
    const QByteArray original = contents(scene);
    QVERIFY(window().fileMenu()->openScene(scene));
    window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    pick("Merge Oculane Rig");
    QTRY_VERIFY(document().changed);

    const auto cancelled = answerNextBox(window(), QMessageBox::Cancel);
    QVERIFY(!window().close());
    QVERIFY(cancelled->contains("demo.hxf"));
    QVERIFY(window().isVisible());
    answerNextBox(window(), QMessageBox::Cancel);
    QVERIFY(!window().fileMenu()->openScene(DEMO_SCENE));
    QVERIFY(document().findObject("Oculane Camera 8"));

    answerNextBox(window(), QMessageBox::Discard);
    QVERIFY(window().fileMenu()->openScene(DEMO_SCENE));
    QVERIFY(!document().findObject("Oculane Camera 8"));
    QCOMPARE(contents(scene), original);

    // An unchanged scene goes without a question.
    QVERIFY(window().fileMenu()->openScene(scene));
    pick("Merge Oculane Rig");
    QTRY_VERIFY(document().changed);
    answerNextBox(window(), QMessageBox::Save);
    QVERIFY(window().close());
    const auto saved = scene::loadScene(scene.toStdString());
    QVERIFY2(saved.document, saved.error.c_str());
    QVERIFY(saved.document->findObject("Oculane Camera 8"));
  }

  // A name typed without the scene's extension is saved with it, so that Open lists it.
  void save_as_gives_a_name_typed_without_the_extension_the_scenes_own() {
    const QString folder = scratch->filePath("save-as");
    QVERIFY(window().fileMenu()->openScene(copyOfDemo(folder)));
    window().show();
    // The name typed and the button pressed once the dialog holds it: it starts on the scene's
    // own name, selected in its list (which a name typed with the field out of focus leaves
    // selected), and may select it again while it lists the folder. A dialog that never gives
    // the name its extension is answered after 10 s all the same.
    QTimer poll;
    auto ticks = std::make_shared<int>(0);
    connect(&poll, &QTimer::timeout, [folder, ticks] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
      if (!name || !dialog->isVisible()) return;
      dialog->selectFile(folder + "/shot 2");  // clears the list's selection
      name->setText(folder + "/shot 2");
      if (dialog->selectedFiles().value(0) == folder + "/shot 2.hxf" || ++*ticks > 500)
        static_cast<QDialog*>(dialog)->accept();
    });
    poll.start(20);
    // Until its folder is read the dialog may still select the scene it opened on, and ask before
    // replacing it: that is answered No, and the next turn types the name again.
    const auto replacing = answerBoxes(window(), QMessageBox::No);
    QAction* saveAs = nullptr;
    for (QAction* action : window().fileMenu()->actions())
      if (action->text().startsWith("Save &As")) saveAs = action;
    QVERIFY(saveAs);
    saveAs->trigger();
    poll.stop();
    QVERIFY(QFileInfo::exists(folder + "/shot 2.hxf"));
    QVERIFY(!QFileInfo::exists(folder + "/shot 2"));
    QCOMPARE(QString::fromStdString(document().filePath().filename().string()), "shot 2.hxf");
  }

  // SIGTERM and SIGHUP end the window as they end a headless run, its job stopped: the unsaved
  // changes are kept beside the scene, which is left as it was, and the next start on the scene
  // offers them back.
  void a_signal_ends_the_window_and_keeps_its_unsaved_changes_for_the_next_start() {
    const QString folder = scratch->filePath("signals");
    for (const auto& [signal, code] : {std::pair{SIGTERM, 143}, std::pair{SIGHUP, 129}}) {
      const QString scene = copyOfDemo(folder), journal = folder + "/journal.jsonl";
      const QByteArray original = contents(scene);
      QProcess window;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("QT_QPA_PLATFORM", "offscreen");
      window.setProcessEnvironment(env);
      window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      window.start(HEXAFORM_PROGRAM,
                   {"--gui", scene, "--plugin", OCULANE_PLUGIN_FOLDER, "--journal", journal,
                    "--samples", "64", "--run", "Merge Oculane Rig", "--run", "Oculane Render"});
      QVERIFY(window.waitForStarted());
      // The job has started rendering.
      QTRY_VERIFY_WITH_TIMEOUT(contents(journal).contains("\"status-text\""), kPatienceMs);
      ::kill(pid_t(window.processId()), signal);
      QVERIFY(window.waitForFinished(30'000));
      QCOMPARE(window.exitStatus(), QProcess::NormalExit);
      QCOMPARE(window.exitCode(), code);
      QCOMPARE(contents(scene), original);
      const QString kept = folder + "/demo.recovery.hxf";
      const auto recovered = scene::loadScene(kept.toStdString());
      QVERIFY2(recovered.document, recovered.error.c_str());
      QVERIFY(recovered.document->findObject("Oculane Camera 8"));
    }

    const auto offer = answerNextBox(window(), QMessageBox::Yes);
    QVERIFY(openRecovered(desktop->session(), &window(), (folder + "/demo.hxf").toStdString()));
    QVERIFY2(offer->contains("demo.recovery.hxf"), qPrintable(*offer));
    QCOMPARE(QString::fromStdString(document().name), "demo.hxf");
    QVERIFY(document().changed);
    QVERIFY(document().findObject("Oculane Camera 8"));
    // Saved, the scene holds the changes and no recovery is left.
    QString error;
    QVERIFY2(desktop->session().save({}, error), qPrintable(error));
    QVERIFY(!QFileInfo::exists(folder + "/demo.recovery.hxf"));
    QVERIFY(scene::loadScene((folder + "/demo.hxf").toStdString())
                .document->findObject("Oculane Camera 8"));
  }

  void work_from_other_threads_and_timers_run_on_the_window_thread() {
    std::atomic<bool> ranHere{false}, ran{false};
    std::thread job([&] {
      host->events().post([&] {
        ranHere = QThread::currentThread() == qApp->thread();
        ran = true;
      });
    });
    // The job ends without waiting for the posted work, which runs only when the wait below turns
    // this thread's loop.
    job.join();
    QTRY_VERIFY(ran.load());
    QVERIFY(ranHere.load());

    int ticks = 0;
    QElapsedTimer clock;
    clock.start();
    const int64_t timer = host->events().addTimer(std::chrono::milliseconds(25), [&] { ++ticks; });
    QTest::qWait(300);
    host->events().cancelTimer(timer);
    const int counted = ticks;
    // 300 ms hold twelve ticks of 25 ms. One more is allowed for timing, and as few as six for a
    // busy machine.
    QVERIFY2(counted >= 6 && counted <= 13, qPrintable(QString::number(counted)));
    QTest::qWait(100);
    // A timer still alive would have ticked about four times in the extra 100 ms.
    QCOMPARE(ticks, counted);
  }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
