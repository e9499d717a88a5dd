/*
 * Carries each choice of the File menu to the scene session, with the dialogs that ask for a path
 * or tell of a failure. New and the opening of a scene pass mayLeaveScene first, which may itself
 * run a save; an import does not ask. A scene opened, or saved under a path picked in the dialog,
 * goes to the front of a list kept in QSettings. The Open Recent submenu reads that list again
 * each time it is about to show.
 */
#include "desktop/file_menu.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

#include "desktop/scene_session.h"
#include "hosting/host.h"
#include "hosting/host_commands.h"

namespace hexaform::desktop {

namespace {
const char* const kRecentKey = "recentScenes";
constexpr int kRecentCount = 8;
const char* const kSceneFilter = "Hexaform scenes (*.hxf)";
const char* const kModelFilter =
    "Models (*.gltf *.glb *.fbx *.dae *.obj *.ply *.stl *.3ds *.blend);;All files (*)";
}  // namespace

FileMenu::FileMenu(SceneSession& session, QWidget* window)
    : QMenu(tr("&File"), window), session_(session), window_(window) {
  addAction(tr("&New"), QKeySequence::New, this, [this] {
    if (mayLeaveScene()) session_.openNew();
  });
  addAction(tr("&Open…"), QKeySequence::Open, this, &FileMenu::chooseAndOpen);
  recent_ = addMenu(tr("Open &Recent"));
  connect(recent_, &QMenu::aboutToShow, this, &FileMenu::listRecent);
  addAction(tr("&Import…"), QKeySequence(tr("Ctrl+I")), this, &FileMenu::chooseAndImport);
  addSeparator();
  addAction(tr("&Save"), QKeySequence::Save, this, [this] { save(false); });
  addAction(tr("Save &As…"), QKeySequence::SaveAs, this, [this] { save(true); });
  // The host's own command, as the Plug-ins menu runs commands: the scene in a folder of its
  // own with the files it uses.
  addAction(tr("Save &Project"), this, [this] {
    // find gives null for a command that is not there, and the entry then does nothing.
    if (const Command* c = session_.host().commands().find(kSaveProjectCommand)) session_.run(*c);
  });
  addSeparator();
  // close() sends the window a close event, which it may refuse, just as for its own close button.
  addAction(tr("&Quit"), QKeySequence::Quit, window_, &QWidget::close);
}

QStringList FileMenu::recentScenes() { return QSettings().value(kRecentKey).toStringList(); }

// The path is made absolute and its old entry removed first, so a file stands in the list once. A
// ninth path pushes out the oldest of eight; one already listed only moves to the front.
void FileMenu::remember(const QString& file) {
  QStringList recent = recentScenes();
  const QString path = QFileInfo(file).absoluteFilePath();
  recent.removeAll(path);
  recent.prepend(path);
  QSettings().setValue(kRecentKey, recent.mid(0, kRecentCount));
}

void FileMenu::listRecent() {
  recent_->clear();
  // Each entry holds its own copy of the path, as the list is gone by the time one is chosen.
  for (const QString& file : recentScenes())
    recent_->addAction(file, this, [this, file] { openScene(file); });
  if (recent_->isEmpty()) recent_->addAction(tr("(none)"))->setEnabled(false);
}

bool FileMenu::mayLeaveScene() {
  const scene::Document* doc = session_.document();
  if (!doc || !doc->changed) return true;
  const QString name = doc->name.empty() ? tr("Untitled") : QString::fromStdString(doc->name);
  const auto answer = QMessageBox::question(
      window_, tr("Unsaved changes"), tr("Save the changes to %1?").arg(name),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  if (answer == QMessageBox::Discard) return true;
  // Cancel gives false; a dismissed file dialog or a failed write does too, so unsaved changes are
  // not dropped.
  return answer == QMessageBox::Save && save(false);
}

bool FileMenu::openScene(const QString& file) {
  if (!mayLeaveScene()) return false;
  QString error;
  if (!session_.open(file, error)) {
    QMessageBox::warning(window_, tr("Open"), error);
    return false;
  }
  // Remembered only after the session has opened it, so a file that cannot be read is not added.
  remember(file);
  return true;
}

void FileMenu::chooseAndOpen() {
  const QString file = QFileDialog::getOpenFileName(window_, tr("Open scene"), {}, kSceneFilter);
  if (!file.isEmpty()) openScene(file);
}

void FileMenu::chooseAndImport() {
  const QString file = QFileDialog::getOpenFileName(window_, tr("Import model"), {}, kModelFilter);
  if (file.isEmpty()) return;
  QString error;
  QStringList warnings;
  // Warnings are shown only for an import that succeeded; a failed one shows its error alone.
  if (!session_.importModel(file, error, warnings))
    QMessageBox::warning(window_, tr("Import"), error);
  else if (!warnings.isEmpty())
    QMessageBox::information(window_, tr("Import"), warnings.join("\n"));
}

// A document that has a name is saved without a dialog unless `choose` is set; the session then
// gets an empty path and the recent list stays as it is. False means nothing was saved, which
// mayLeaveScene relies on.
bool FileMenu::save(bool choose) {
  const scene::Document* doc = session_.document();
  if (!doc) return false;
  QString file;
  if (choose || doc->name.empty()) {
    file = chooseSceneFile(*doc);
    if (file.isEmpty()) return false;
  }
  QString error;
  if (!session_.save(file, error)) {
    QMessageBox::warning(window_, tr("Save"), error);
    return false;
  }
  if (!file.isEmpty()) remember(file);
  return true;
}

// A name typed without the scene's extension is given it, as the Open dialog lists only those;
// the dialog asks before it replaces a file of the name it gives back.
QString FileMenu::chooseSceneFile(const scene::Document& doc) {
  QFileDialog dialog(window_, tr("Save scene"), QString::fromStdString(doc.filePath().string()),
                     kSceneFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("hxf");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

}  // namespace hexaform::desktop
