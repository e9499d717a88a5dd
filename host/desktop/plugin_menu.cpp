/*
 * Turns the host's command list into menu entries and runs the chosen one through the session. The
 * entries keep a command's identifier and not its address, so a click looks the command up anew
 * and does nothing if it is gone.
 */
#include "desktop/plugin_menu.h"

#include "desktop/scene_session.h"
#include "hosting/host.h"

namespace hexaform::desktop {

PluginMenu::PluginMenu(SceneSession& session, QWidget* parent)
    : QMenu(tr("&Plug-ins"), parent), session_(session) {
  connect(this, &QMenu::aboutToShow, this, &PluginMenu::rebuild);
  rebuild();
}

void PluginMenu::rebuild() {
  // Deletes the menu's earlier actions, so a pointer got from entry() must not be kept across a
  // rebuild.
  clear();
  Host& host = session_.host();
  scene::Document* doc = host.documents().active();
  for (const Command* command : host.commands().all()) {
    QAction* action = addAction(QString::fromStdString(command->name));
    action->setToolTip(QString::fromStdString(command->help));
    action->setStatusTip(action->toolTip());
    action->setEnabled(command->state(doc) & COMMAND_STATE_ENABLED);
    const int32_t id = command->id;
    // Found again by identifier: the plug-in may have gone since the menu was built.
    connect(action, &QAction::triggered, this, [this, id] {
      if (const Command* c = session_.host().commands().find(id)) session_.run(*c);
    });
  }
  // A disabled line stands in, so that the menu does not open empty.
  if (actions().isEmpty()) addAction(tr("(no plug-in commands)"))->setEnabled(false);
}

QAction* PluginMenu::entry(const QString& name) const {
  for (QAction* action : actions())
    if (action->text() == name) return action;
  return nullptr;
}

}  // namespace hexaform::desktop
