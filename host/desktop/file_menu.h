// The File menu: new, open, import a model, save, save as, the scenes opened recently, quit.
#pragma once

#include <QMenu>
#include <QStringList>

namespace hexaform::scene {
class Document;
}

namespace hexaform::desktop {

class SceneSession;

class FileMenu : public QMenu {
  Q_OBJECT
 public:
  FileMenu(SceneSession& session, QWidget* window);

  // Opens a scene as the user does, telling the user when it cannot be read.
  bool openScene(const QString& file);
  // Before the active document leaves the window (quit, another scene): with unsaved changes,
  // asks Save, Discard or Cancel; false when it stays (Cancel, or the save did not happen).
  bool mayLeaveScene();
  static QStringList recentScenes();

 private:
  void chooseAndOpen();
  void chooseAndImport();
  bool save(bool choose);
  QString chooseSceneFile(const scene::Document& doc);
  void remember(const QString& file);
  void listRecent();

  SceneSession& session_;
  QWidget* window_;
  QMenu* recent_;
};

}  // namespace hexaform::desktop
