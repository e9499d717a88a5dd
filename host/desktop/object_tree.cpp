/*
 * Mirrors the document's object hierarchy in a two-column tree and keeps the selection equal on
 * both sides. A scene change rebuilds all items, a selection change in the session only moves the
 * highlight, and a click is passed to the session. The flag showing_ is raised while the code
 * itself alters the tree, so that these changes are not taken for the user's. Each item carries
 * the address of its object, which is how the two are matched.
 */
#include "desktop/object_tree.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

#include "desktop/scene_session.h"

namespace hexaform::desktop {

namespace {

constexpr int kWidestTree = 360;

// Reads back the address that addItems stored under the user role of column 0; no item gives null.
scene::Object* objectOf(const QTreeWidgetItem* item) {
  return item ? reinterpret_cast<scene::Object*>(item->data(0, Qt::UserRole).value<quintptr>())
              : nullptr;
}

// Fills the item and then goes down through the children, each new item being owned by its parent
// item.
void addItems(const scene::Object& object, QTreeWidgetItem* item) {
  item->setText(0, QString::fromStdString(object.name));
  item->setText(1, QString::fromUtf8(scene::typeName(object.type).data(),
                                     qsizetype(scene::typeName(object.type).size())));
  item->setData(0, Qt::UserRole, quintptr(&object));
  for (const auto& child : object.children()) addItems(*child, new QTreeWidgetItem(item));
}

}  // namespace

ObjectTree::ObjectTree(SceneSession& session, QWidget* parent)
    : QTreeWidget(parent), session_(session) {
  setColumnCount(2);
  setHeaderLabels({tr("Object"), tr("Type")});
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  header()->setStretchLastSection(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(&session_, &SceneSession::sceneChanged, this, &ObjectTree::rebuild);
  connect(&session_, &SceneSession::selectionChanged, this, &ObjectTree::showSelection);
  connect(this, &QTreeWidget::itemSelectionChanged, this, &ObjectTree::takeSelection);
}

void ObjectTree::rebuild() {
  // Clearing a tree with a selected item signals an empty selection; without the flag
  // takeSelection would deselect the object in the document.
  showing_ = true;
  clear();
  if (const scene::Document* doc = session_.document())
    for (const auto& object : doc->objects()) addItems(*object, new QTreeWidgetItem(this));
  expandAll();
  // Wide enough for every name whole, within reason: a dock gives it no less.
  const int names = std::max(sizeHintForColumn(0), header()->sectionSizeHint(0));
  const int types = std::max(sizeHintForColumn(1), header()->sectionSizeHint(1));
  // Names of 150, types of 80, a frame of 1 and a scroll bar of 14 pixels give 150 + 80 + 2 + 14 =
  // 246; anything above 360 is cut to 360.
  setMinimumWidth(std::min(
      kWidestTree, names + types + 2 * frameWidth() + verticalScrollBar()->sizeHint().width()));
  showing_ = false;
  showSelection();
}

void ObjectTree::showSelection() {
  const scene::Document* doc = session_.document();
  const scene::Object* active = doc ? doc->activeObject() : nullptr;
  showing_ = true;
  clearSelection();
  // With no active object nothing matches, as the items hold addresses of real objects, and the
  // tree stays unselected.
  for (QTreeWidgetItemIterator it(this); *it; ++it)
    if (objectOf(*it) == active) (*it)->setSelected(true);
  showing_ = false;
}

void ObjectTree::takeSelection() {
  if (showing_) return;
  const QList<QTreeWidgetItem*> items = selectedItems();
  // An item outlives its object only until the next rebuild; the session checks it.
  session_.select(items.isEmpty() ? nullptr : objectOf(items.front()));
}

QTreeWidgetItem* ObjectTree::itemNamed(const QString& name) const {
  for (QTreeWidgetItemIterator it(const_cast<ObjectTree*>(this)); *it; ++it)
    if ((*it)->text(0) == name) return *it;
  return nullptr;
}

}  // namespace hexaform::desktop
