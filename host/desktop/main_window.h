// The main window: the preview with the time slider in the middle, the object tree, the values,
// the render settings and the console beside it, the File, Edit and Plug-ins menus, and
// the status bar.
#pragma once

#include <QAction>
#include <QMainWindow>

namespace hexaform::desktop {

class ConsolePanel;
class FileMenu;
class HostEvents;
class ObjectTree;
class PluginMenu;
class PreviewPanel;
class RenderSettingsPanel;
class SceneSession;
class StatusLine;
class TimeSlider;
class ValuePanel;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow(SceneSession& session, HostEvents& events);
  // Hidden first: a field that loses the focus hands its text over while the window is whole.
  ~MainWindow() override;

  FileMenu* fileMenu() const { return file_; }
  PluginMenu* pluginMenu() const { return plugins_; }
  ObjectTree* objects() const { return objects_; }
  ValuePanel* values() const { return values_; }
  RenderSettingsPanel* renderSettings() const { return renderSettings_; }
  TimeSlider* timeSlider() const { return time_; }
  PreviewPanel* preview() const { return preview_; }
  ConsolePanel* console() const { return console_; }
  StatusLine* statusLine() const { return status_; }
  // Edit › Undo and Redo, named after the step they take.
  QAction* undoAction() const { return undo_; }
  QAction* redoAction() const { return redo_; }

 protected:
  // With unsaved changes the user is asked first, and may keep the window open.
  void closeEvent(QCloseEvent* event) override;

 private:
  void addPanels();
  void addMenus();
  void showTitle();
  void showHistory();

  SceneSession& session_;
  PreviewPanel* preview_;
  TimeSlider* time_;
  ObjectTree* objects_;
  ValuePanel* values_;
  RenderSettingsPanel* renderSettings_;
  ConsolePanel* console_;
  StatusLine* status_;
  FileMenu* file_ = nullptr;
  PluginMenu* plugins_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
};

}  // namespace hexaform::desktop
