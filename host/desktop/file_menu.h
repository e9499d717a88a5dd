// The File menu: new, open, import a model, save, save as, the scenes opened recently, quit.
#pragma once

#include <QMenu>
#include <QStringList>

namespace hexaform::desktop {

class SceneSession;

class FileMenu : public QMenu {
  Q_OBJECT
 public:
  FileMenu(SceneSession& session, QWidget* window);

  // Opens a scene as the user does, telling the user when it cannot be read.
  bool openScene(const QString& file);
  static QStringList recentScenes();

 private:
  void chooseAndOpen();
  void chooseAndImport();
  void save(bool choose);
  void remember(const QString& file);
  void listRecent();

  SceneSession& session_;
  QWidget* window_;
  QMenu* recent_;
};

}  // namespace hexaform::desktop
