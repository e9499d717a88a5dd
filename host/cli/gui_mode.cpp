#include "cli/gui_mode.h"

#include <QApplication>
#include <QTimer>

#include "cli/own_folders.h"
#include "cli/run_end.h"
#include "desktop/desktop.h"
#include "desktop/file_menu.h"
#include "desktop/preview_panel.h"
#include "desktop/recovery.h"
#include "desktop/screenshot.h"
#include "hosting/host.h"

namespace hexaform::cli {

namespace {

// A screenshot waits for the preview's last refinement, but not forever.
constexpr int kScreenshotPatienceMs = 60'000;
constexpr int kSignalLookMs = 50;

bool openFirstScene(desktop::Desktop& desktop, const std::string& file) {
  if (desktop::openRecovered(desktop.session(), &desktop.window(), file)) return true;
  if (file.empty()) {
    desktop.session().openNew();
    return true;
  }
  QString error;
  if (desktop.session().open(QString::fromStdString(file), error)) return true;
  desktop.session().host().error(error.toStdString());
  return false;
}

void screenshotWhenShown(desktop::MainWindow& window, const std::string& file, int& code) {
  const QString target = QString::fromStdString(file);
  auto take = [&window, target, &code] {
    code = desktop::writeScreenshot(&window, target) ? 0 : 1;
    // Ends the loop at once: a quit would first ask each window to close, and a plug-in
    // dialog's window stays until its dialog agrees, which ends the run with the dialog gone.
    QApplication::exit(0);
  };
  QObject::connect(window.preview(), &desktop::PreviewPanel::passShown, &window,
                   [take](int, bool final) {
                     if (final) QTimer::singleShot(0, take);
                   });
  QTimer::singleShot(kScreenshotPatienceMs, &window, take);
}

// SIGTERM or SIGHUP ends the window as it ends a headless run (the first signal has asked the
// jobs to stop already): the unsaved changes kept beside the scene, then exit 128 + the signal.
// Looked at from the window's loop, so that the signal's own thread waits for nothing.
void endOnSignal(desktop::Desktop& desktop) {
  auto* watch = new QTimer(&desktop.window());
  QObject::connect(watch, &QTimer::timeout, &desktop.window(), [&desktop, watch] {
    if (!interrupted()) return;
    watch->stop();
    desktop::keepUnsaved(desktop.session());
    QApplication::exit(128 + InterruptWatch::first());
  });
  watch->start(kSignalLookMs);
}

}  // namespace

int runGui(Host& host, int& argc, char** argv, const GuiOptions& options) {
  if (const auto ended = options.setUp()) return *ended;
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Hexaform");
  QApplication::setApplicationName("Hexaform");
  desktop::Desktop desktop(host);
  for (const QString& problem :
       desktop.window().preview()->offerPanels(QString::fromStdString(besideProgram("panels"))))
    host.error(problem.toStdString());
  if (!openFirstScene(desktop, options.sceneFile)) return 1;
  int code = 0;
  if (!options.screenshot.empty()) screenshotWhenShown(desktop.window(), options.screenshot, code);
  endOnSignal(desktop);
  desktop.window().show();
  if (options.whenShown && !options.whenShown()) {
    desktop.shutDown();
    return 1;
  }
  const int loop = QApplication::exec();
  desktop.shutDown();
  if (!options.screenshot.empty() && code) host.error("cannot write " + options.screenshot);
  return loop ? loop : code;
}

}  // namespace hexaform::cli
