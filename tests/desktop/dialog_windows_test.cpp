// Plug-in dialogs as windows of the desktop: the probe plug-in's dialog built from the dialog
// model, worked with Qt Test on the offscreen platform.
#include <dlfcn.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "../dialogs/area_probe.h"
#include "../dialogs/dialog_probe.h"
#include "../dialogs/modal_probe.h"
#include "desktop/desktop.h"
#include "desktop/gadget_widgets.h"
#include "desktop/plugin_menu.h"
#include "desktop/screenshot.h"
#include "desktop/user_area_widget.h"
#include "gui/dialogs.h"
#include "gui/gadget_values.h"
#include "table/table_host.h"
#include "window_checks.h"

using namespace hexaform;
using namespace hexaform::desktop;
using window_checks::keep;

// The probe's own steering of its progress dialog, from the library the host loaded.
template <class F>
F* probeFunction(const char* name) {
  // RTLD_NOLOAD maps nothing new: it answers a handle only if the library is already in the
  // process, so the host must have loaded the probe first. The functions found here then act on
  // the same globals as the running plug-in.
  void* library = dlopen((std::string(DIALOG_PROBE_FOLDER) + "/libdialogprobe.so").c_str(),
                         RTLD_NOW | RTLD_NOLOAD);
  F* f = library ? reinterpret_cast<F*>(dlsym(library, name)) : nullptr;
  // Gives back only the reference that dlopen added. The function pointer stays valid as long as
  // the host keeps the library loaded, so it must not outlive the host.
  if (library) dlclose(library);
  return f;
}

// Qt Test runs init and cleanup around each test slot, so every test starts with a fresh host, a
// newly opened scene and no dialog. Tests act through the widgets and compare three views of the
// result: the widget, the gadget in the dialog model, and the journal.
class DialogWindowsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TableHost> host;
  // Declared after the host because it is built on a reference to it: members are destroyed in
  // reverse order, so the desktop goes first here too.
  std::unique_ptr<Desktop> desktop;

  // Triggers the plug-in's menu entry and answers its window once exposed. The answer is null if
  // the entry is missing or if there is not exactly one dialog window afterwards, so a test cannot
  // use it to open a second dialog beside the first.
  DialogWindow* openProbe(const char* command = "Probe Dialog") {
    desktop->window().pluginMenu()->rebuild();
    QAction* entry = desktop->window().pluginMenu()->entry(command);
    if (!entry) return nullptr;
    entry->trigger();
    const auto windows = desktop->dialogWindows().windows();
    if (windows.size() != 1) return nullptr;
    DialogWindow* w = windows.front();
    if (!QTest::qWaitForWindowExposed(w)) return nullptr;
    return w;
  }

  template <class Widget>
  Widget* gadget(DialogWindow* w, int32_t id) {
    // Widgets are built once the call that changed the layout has returned.
    Widget* found = nullptr;
    // QTRY_VERIFY leaves its function with a bare return, which a function answering a pointer
    // cannot compile; the lambda takes that return. When the wait runs out, or the widget is of
    // another type, the test is marked failed and the answer is null.
    [&] { QTRY_VERIFY((found = qobject_cast<Widget*>(w->widgetOf(id)))); }();
    return found;
  }

  // Looks in the first open dialog, so it suits tests with a single dialog open, and the id must
  // be one of that dialog's gadgets.
  gui::Gadget& model(int32_t id) {
    gui::Dialog* d = host->dialogs().openDialogs().at(0);
    return *d->gadget(id);
  }

  // Where a user clicks: a check box or a radio button takes clicks on its mark and text only.
  void click(QWidget* w) {
    QPoint at = w->rect().center();
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
      QStyleOptionButton option;
      option.initFrom(box);
      option.text = box->text();
      // The style knows where mark and text lie. In a box stretched by its layout, the centre of
      // the whole widget can fall to the right of the text, where a click does nothing.
      at = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).center();
    }
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
  }

 private slots:
  // Sends the standard settings and data locations to Qt's test folders, so a run neither reads
  // nor changes the user's own files.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void init() {
    host = std::make_unique<TableHost>();
    // The journal streams its events; the tests read back what it keeps.
    host->journal().keep(1 << 16);
    std::string error;
    QVERIFY2(host->load(DIALOG_PROBE_FOLDER, error), error.c_str());
    // Comes after the plug-in is loaded and keeps a reference to the host, which is why cleanup
    // resets the desktop first.
    desktop = std::make_unique<Desktop>(*host);
    desktop->session().openNew();
    desktop->window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&desktop->window()));
  }

  void cleanup() {
    desktop.reset();
    host.reset();
  }

  void the_dialog_is_a_window_of_its_own_laid_out_as_its_model() {
    DialogWindow* w = openProbe();
    QVERIFY(w);
    QVERIFY(w->isWindow());
    QCOMPARE(w->windowTitle(), "Probe Dialog");
    auto* press = gadget<QPushButton>(w, PROBE_PRESS);
    QCOMPARE(press->text(), "Press");
    // Group 20001 has two columns: its text and the button share a row.
    auto* group = w->widgetOf(PROBE_GROUP_TOP);
    auto* label = group->findChild<QLabel*>();
    QCOMPARE(label->text(), "Probe");
    // Both geometries are relative to the parent widget, so they compare directly only because the
    // label and the button share one.
    QCOMPARE(label->geometry().center().y(), press->geometry().center().y());
    QVERIFY(label->geometry().right() < press->geometry().left());
    // The "Actions" group is framed with its title, three buttons a row.
    auto* actions = qobject_cast<QGroupBox*>(gadget<QPushButton>(w, PROBE_HIDE)->parentWidget());
    QVERIFY(actions);
    QCOMPARE(actions->title(), "Actions");
    const QRect hide = w->widgetOf(PROBE_HIDE)->geometry(),
                image = w->widgetOf(PROBE_SHOW_IMAGE)->geometry();
    QVERIFY(image.top() > hide.bottom());  // the fourth button starts the second row
    // A path gadget is one widget made of a line edit and a browse button, so tests reach the
    // parts with findChild.
    QCOMPARE(gadget<QWidget>(w, PROBE_PATH)->findChild<QLineEdit*>()->text(), "start.png");
    QVERIFY(gadget<QWidget>(w, PROBE_PATH)->findChild<QToolButton*>());
    QCOMPARE(gadget<QCheckBox>(w, PROBE_OPTION)->checkState(), Qt::Unchecked);
    auto* amount = gadget<QDoubleSpinBox>(w, PROBE_AMOUNT);
    QCOMPARE(amount->value(), 25.0);
    QCOMPARE(amount->suffix(), "%");
    QCOMPARE(gadget<QProgressBar>(w, PROBE_PROGRESS)->value(), 0);
    keep(w->grab().toImage(), "probe-dialog.png");
    // A screenshot holds the main window and the dialog beside it.
    const QImage shot = grabWindows(&desktop->window());
    keep(shot, "probe-dialog-beside-the-window.png");
    QVERIFY(shot.width() > desktop->window().width() + w->width());
  }

  void clicks_and_typing_reach_the_plugin_and_its_answers_show() {
    DialogWindow* w = openProbe();
    QVERIFY(w);
    auto* press = gadget<QPushButton>(w, PROBE_PRESS);
    click(press);
    click(press);
    // The text comes back from the plug-in and the label follows later, so it is polled; the count
    // of 2 shows that neither click was lost or doubled.
    QTRY_COMPARE(gadget<QLabel>(w, PROBE_STATUS)->text(), "pressed 2");

    auto* path = gadget<QWidget>(w, PROBE_PATH)->findChild<QLineEdit*>();
    path->setFocus();
    path->selectAll();
    QTest::keyClicks(path, "out/frames.png");
    QTest::keyClick(path, Qt::Key_Return);
    // Read without waiting: the model must hold the text by the time the Return key has been
    // handled. The read button below then shows that the plug-in gets the same text.
    QCOMPARE(*gui::readText(model(PROBE_PATH)), "out/frames.png");
    click(gadget<QPushButton>(w, PROBE_READ));
    QTRY_COMPARE(gadget<QLabel>(w, PROBE_STATUS)->text(), "path: out/frames.png");

    auto* amount = gadget<QDoubleSpinBox>(w, PROBE_AMOUNT);
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, "40");
    QTest::keyClick(amount, Qt::Key_Return);
    // The field shows the model's value times a hundred: 40 typed is stored as 0.4, just as the 25
    // seen on opening stands for 0.25.
    QCOMPARE(*gui::readReal(model(PROBE_AMOUNT)), 0.4);  // typed in percent

    auto* option = gadget<QCheckBox>(w, PROBE_OPTION);
    click(option);
    QCOMPARE(*gui::readInteger(model(PROBE_OPTION)), 1);
    QCOMPARE(option->checkState(), Qt::Checked);
    // One input a user's act, no more: two presses, the path, the read, the amount, the box.
    QList<int> gadgets;
    // The journal keeps the inputs in order, so this checks sequence as well as number. The
    // fourteen characters typed into the path make one input together, not one each.
    for (const auto& e : host->journal().events("dialog-input"))
      gadgets << e.fields["gadget"].get<int>();
    QCOMPARE(gadgets, QList<int>({PROBE_PRESS, PROBE_PRESS, PROBE_PATH, PROBE_READ, PROBE_AMOUNT,
                                  PROBE_OPTION}));
  }

  void a_hidden_group_leaves_the_window_which_shrinks_and_comes_back() {
    DialogWindow* w = openProbe();
    QVERIFY(w);
    QWidget* status = gadget<QWidget>(w, PROBE_GROUP_STATUS);
    QVERIFY(status->isVisible());
    const int before = w->height();
    click(gadget<QPushButton>(w, PROBE_HIDE));
    // Hiding and shrinking are waited for separately, because the window takes its new height only
    // after the layout has been worked out again.
    QTRY_VERIFY(!status->isVisible());
    QTRY_VERIFY(w->height() < before);
    click(gadget<QPushButton>(w, PROBE_HIDE));
    QTRY_VERIFY(status->isVisible());
    QTRY_COMPARE(w->height(), before);
  }

  void the_dialogs_timer_moves_its_bar() {
    DialogWindow* w = openProbe();
    QVERIFY(w);
    click(gadget<QPushButton>(w, PROBE_TIMER));
    auto* bar = gadget<QProgressBar>(w, PROBE_PROGRESS);
    // Tests for at least 300 rather than exactly 300, since the timer keeps running and more ticks
    // may land between two looks at the bar.
    QTRY_VERIFY(bar->value() >= 300);  // three ticks of a tenth each
    QVERIFY(bar->value() <= bar->maximum());
  }

  void a_user_area_takes_its_widgets_size_shows_what_it_drew_and_takes_the_mouse() {
    DialogWindow* w = openProbe("Probe Area");
    QVERIFY(w);
    auto* widget = gadget<UserAreaWidget>(w, PROBE_AREA);
    const gui::UserArea* area =
        host->dialogs().areaOf(*host->dialogs().openDialogs().at(0), PROBE_AREA);
    QVERIFY(area);
    // The area learns its size from the widget's layout, so the two are polled until they agree;
    // the picture comparison below needs equal sizes.
    QTRY_COMPARE(QSize(area->width(), area->height()), widget->size());
    QVERIFY(widget->width() >= 240 && widget->height() >= 60);  // at least what the plug-in asked
    // Converted to RGB32 so that the alpha of every pixel reads as opaque, as in the qRgb values
    // it is compared with.
    const auto grab = [&] {
      return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage before = grab();
    QCOMPARE(before, imageOf(area->canvas.pixels()));
    QCOMPARE(before.pixel(0, widget->height() / 2), qRgb(51, 179, 255));  // the frame
    QCOMPARE(before.pixel(30, 15), qRgb(58, 58, 58));                     // no bar before a click

    // Counted before the click, so that a higher count proves a new drawing; grabbing without that
    // wait could catch the old picture.
    const size_t draws = host->journal().events("area-draw").size();
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(40, 30));
    QTRY_VERIFY(host->journal().events("area-draw").size() > draws);
    const QImage after = grab();
    QCOMPARE(after.pixel(30, 15), qRgb(230, 153, 26));  // a quarter of the bar
    keep(grabWindows(&desktop->window()), "user-area-window.png");
  }

  void a_progress_window_blocks_the_others_while_its_work_runs_and_hands_over() {
    auto percent = probeFunction<void(int32)>("probe_progress_percent");
    auto wantCall = probeFunction<void()>("probe_progress_want_call");
    auto finish = probeFunction<void()>("probe_progress_finish");
    auto seen = probeFunction<ProgressSteer()>("probe_progress_seen");
    auto openResult = probeFunction<int32()>("probe_progress_open_result");
    QVERIFY(percent && wantCall && finish && seen && openResult);
    // Set before the menu entry is triggered, as the trigger does not return while the window is
    // open. The value counts in tenths of a percent: 500 shows as 50%.
    percent(500);
    wantCall();
    // A failed QVERIFY inside the lambda returns from the lambda alone. The flag stays false then,
    // and the check after the trigger ends the test too.
    bool checked = false;
    // Runs inside the window's loop: the menu entry's trigger returns only once it closed,
    // which the work's end brings whatever the checks found.
    const auto checks = [&] {
      QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
      auto* w = qobject_cast<DialogWindow*>(QApplication::activeModalWidget());
      QVERIFY(w);
      QCOMPARE(w->windowTitle(), "Counting");
      QCOMPARE(w->windowModality(), Qt::ApplicationModal);
      QVERIFY(QTest::qWaitFor([&] { return seen().callAnswer == 1; }));
      QCOMPARE(seen().callOnMain, 1);
      auto* label = qobject_cast<QLabel*>(w->widgetOf(1000));
      QVERIFY(label);
      QTRY_COMPARE(label->text(), "50%");
      checked = true;
    };
    // The checks are a lambda of their own so that a failure in them still reaches finish().
    // Without that call the work would go on and the modal loop would never end.
    QTimer::singleShot(0, [&] {
      checks();
      finish();
    });
    desktop->window().pluginMenu()->rebuild();
    QAction* entry = desktop->window().pluginMenu()->entry("Probe Progress");
    QVERIFY(entry);
    entry->trigger();
    QVERIFY(checked);
    QCOMPARE(openResult(), 1);  // a finished run
    QVERIFY(seen().workReturned);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(host->dialogs().openDialogs().empty());
  }

  void browse_picks_a_file_through_the_file_dialog_and_the_image_button_shows_it() {
    const QString folder = QDir::tempPath() + "/hexaform-dialog-windows";
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    // The uneven size and plain colour are looked for again at the end: the icon must measure 48
    // by 20, and PNG keeps the colour exactly.
    QImage picture(48, 20, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    const QString file = folder + "/picture.png";
    QVERIFY(picture.save(file));

    DialogWindow* w = openProbe();
    QVERIFY(w);
    QString offered;
    // Queued before the click because the click runs the file dialog's own loop and returns only
    // when it has closed; the timer fires inside that loop.
    QTimer::singleShot(0, [&] {
      QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
      auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      offered = chooser->windowTitle();
      chooser->selectFile(file);
      // QFileDialog makes accept() protected, so it is invoked by name through the meta-object.
      QMetaObject::invokeMethod(chooser, "accept");
    });
    click(gadget<QWidget>(w, PROBE_PATH)->findChild<QToolButton*>());
    QVERIFY(!offered.isEmpty());
    QCOMPARE(QString::fromStdString(*gui::readText(model(PROBE_PATH))), file);
    QTRY_COMPARE(gadget<QWidget>(w, PROBE_PATH)->findChild<QLineEdit*>()->text(), file);

    auto* image = gadget<QToolButton>(w, PROBE_IMAGE);
    QVERIFY(image->icon().isNull());
    click(gadget<QPushButton>(w, PROBE_SHOW_IMAGE));
    QTRY_VERIFY(!image->icon().isNull());
    QCOMPARE(image->iconSize(), QSize(48, 20));
    const QImage shown = image->icon().pixmap(image->iconSize()).toImage();
    QCOMPARE(QColor(shown.pixel(10, 10)), QColor(200, 40, 40));
  }

  void closing_the_window_closes_the_dialog_and_opening_builds_it_again() {
    DialogWindow* w = openProbe();
    QVERIFY(w);
    // QPointer turns null when the window is deleted. The dialog closes at once in the model, but
    // the window object goes later, so only its end is polled.
    QPointer<DialogWindow> first = w;
    w->close();
    QVERIFY(host->dialogs().openDialogs().empty());
    QTRY_VERIFY(!first);
    QCOMPARE(host->journal().events("dialog-close").size(), size_t(1));
    DialogWindow* again = openProbe();
    QVERIFY(again);
    QCOMPARE(gadget<QPushButton>(again, PROBE_PRESS)->text(), "Press");
  }

  void escape_in_a_dialog_window_is_the_plugins_keyboard_event() {
    DialogWindow* w = openProbe();
    QVERIFY(w);
    // Sent to the native window rather than to a widget, so the key takes the usual route through
    // window and focus before it lands in the host's input queue.
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    int32_t code = 0;
    QVERIFY(host->input().nextKey(BFM_INPUT_KEYBOARD, code));
    QCOMPARE(code, int32_t(KEY_ESC));
  }
};

// Supplies a main that creates the application and runs the private slots. The moc file is
// included below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(DialogWindowsTest)
#include "dialog_windows_test.moc"
