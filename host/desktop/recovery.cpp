/*
 * Keeps a changed document in a second file and brings it back from there. Writing, asking and
 * deleting all find that file through the same path rule, so nothing needs to be recorded about
 * where it is. The way back goes through the session: the file is opened like a scene and then
 * given the scene's name.
 */
#include "desktop/recovery.h"

#include <QMessageBox>
#include <QStandardPaths>

#include "desktop/scene_session.h"
#include "hosting/host.h"
#include "scene/scene_file.h"

namespace hexaform::desktop {

namespace fs = std::filesystem;

fs::path recoveryFileOf(const fs::path& scene) {
  if (scene.empty())
    return fs::path(
               QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()) /
           "Untitled.recovery.hxf";
  // Only the last extension is replaced: Box.hxf gives Box.recovery.hxf in the same folder.
  fs::path file = scene;
  return file.replace_extension(".recovery.hxf");
}

fs::path recoveryFileOf(const scene::Document& doc) {
  // An empty name marks a document never saved, which leads to the same file as an empty scene
  // path.
  return recoveryFileOf(doc.name.empty() ? fs::path() : doc.filePath());
}

void keepUnsaved(SceneSession& session) {
  const scene::Document* doc = session.document();
  if (!doc || !doc->changed) return;
  Host& host = session.host();
  // Values that plug-ins still hold go into the document before it is copied; otherwise the kept
  // file would lack them.
  host.nodes().settle(*session.document());
  const fs::path file = recoveryFileOf(*doc);
  std::error_code ec;
  // The result is not looked at here, as what the user is told comes from saveScene.
  fs::create_directories(file.parent_path(), ec);
  // Saved from a copy: the document keeps its own name, and its scene file is left as it is.
  const std::unique_ptr<scene::Document> copy = scene::clone(*doc);
  std::string error;
  if (scene::saveScene(*copy, file, error))
    host.print("the unsaved changes are kept in " + file.string());
  else
    host.error("the unsaved changes could not be kept: " + error);
}

bool openRecovered(SceneSession& session, QWidget* window, const fs::path& scene) {
  const fs::path file = recoveryFileOf(scene);
  std::error_code ec;
  // With an error code this does not throw, and a path that cannot be examined counts as having no
  // recovery file.
  if (!fs::is_regular_file(file, ec)) return false;
  const QString name = scene.empty() ? QObject::tr("A scene never saved")
                                     : QString::fromStdString(scene.filename().string());
  const auto answer = QMessageBox::question(
      window, QObject::tr("Recover unsaved changes"),
      QObject::tr("%1 had changes that were not saved when Hexaform was ended; they were kept "
                  "in %2.\nRestore them? Discard deletes that file.")
          .arg(name, QString::fromStdString(file.string())),
      QMessageBox::Yes | QMessageBox::Discard, QMessageBox::Yes);
  if (answer == QMessageBox::Discard) fs::remove(file, ec);
  // Any false answer leaves the session as it was, so the caller can go on to open the scene
  // itself.
  if (answer != QMessageBox::Yes) return false;
  QString error;
  if (!session.open(QString::fromStdString(file.string()), error)) {
    QMessageBox::warning(window, QObject::tr("Recover unsaved changes"), error);
    return false;
  }
  // Mesh files stay found: the recovery file lies in the scene's folder.
  session.standFor(scene.empty() ? "" : scene.filename().string());
  // Restoring does not delete the file: until forgetRecovery or a discard removes it, the changes
  // are still on disk.
  return true;
}

void forgetRecovery(const scene::Document& doc) {
  std::error_code ec;
  // A file that is not there is no error, so this can follow every save.
  fs::remove(recoveryFileOf(doc), ec);
}

}  // namespace hexaform::desktop
