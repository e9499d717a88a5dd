/*
 * Answers the file chooser's requests with a modal dialog run on the window's thread. The
 * presenter installed by the constructor captures this object, so the destructor takes it out
 * again. Cancelling, or a window that is closing, gives no path.
 */
#include "desktop/window_file_dialogs.h"

#include <QFileDialog>

#include "desktop/window_thread.h"
#include "hxf_service_codes.h"

namespace hexaform::desktop {

namespace {

void askFor(QFileDialog& dialog, const FileChooser::Request& request) {
  switch (request.mode) {
    case FILESELECT_SAVE:
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      break;
    case FILESELECT_DIRECTORY:
      dialog.setFileMode(QFileDialog::Directory);
      dialog.setOption(QFileDialog::ShowDirsOnly);
      break;
    default:
      dialog.setFileMode(QFileDialog::ExistingFile);
  }
  // The suffix is given without its dot: "png" makes the filter "*.png" and is added to a typed
  // name that has no suffix.
  if (!request.suffix.empty()) {
    const QString suffix = QString::fromStdString(request.suffix);
    dialog.setDefaultSuffix(suffix);
    dialog.setNameFilters({QString("*.%1").arg(suffix), QObject::tr("Every file (*)")});
  }
}

}  // namespace

WindowFileDialogs::WindowFileDialogs(FileChooser& chooser, QWidget* window)
    : chooser_(chooser), window_(window) {
  chooser_.setPresenter([this](const FileChooser::Request& request) {
    // Tested before queueing, so a closing window is not handed new work, and again in
    // chooseHere(), because close() may come while a request waits in the queue.
    if (closing_) return std::optional<std::string>();
    return onWindowThread([&] { return chooseHere(request); });
  });
}

WindowFileDialogs::~WindowFileDialogs() { chooser_.setPresenter({}); }

std::optional<std::string> WindowFileDialogs::chooseHere(const FileChooser::Request& request) {
  if (closing_) return std::nullopt;
  QFileDialog dialog(window_, QString::fromStdString(request.title));
  dialog.setWindowModality(Qt::ApplicationModal);
  askFor(dialog, request);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace hexaform::desktop
