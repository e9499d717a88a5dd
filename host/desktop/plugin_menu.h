// The Plug-ins menu: the registered commands, each enabled as its state asks on the active
// document, built afresh each time it opens (plug-ins may register more at any time).
#pragma once

#include <QMenu>

namespace hexaform::desktop {

class SceneSession;

class PluginMenu : public QMenu {
  Q_OBJECT
 public:
  explicit PluginMenu(SceneSession& session, QWidget* parent = nullptr);
  void rebuild();
  // The entry of the command of that menu name, or null (after a rebuild).
  QAction* entry(const QString& name) const;

 private:
  SceneSession& session_;
};

}  // namespace hexaform::desktop
