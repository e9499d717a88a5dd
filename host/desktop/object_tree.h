// The active document's objects as a tree; selecting one selects it in the document.
#pragma once

#include <QTreeWidget>

namespace hexaform::desktop {

class SceneSession;

class ObjectTree : public QTreeWidget {
  Q_OBJECT
 public:
  explicit ObjectTree(SceneSession& session, QWidget* parent = nullptr);

  // The item of the first object of that name, or null.
  QTreeWidgetItem* itemNamed(const QString& name) const;

 private:
  void rebuild();
  void showSelection();
  void takeSelection();

  SceneSession& session_;
  bool showing_ = false;
};

}  // namespace hexaform::desktop
