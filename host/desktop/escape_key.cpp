#include "desktop/escape_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include "app/input.h"

namespace hexaform::desktop {

EscapeKey::EscapeKey(Input& input) : input_(input) { qApp->installEventFilter(this); }

EscapeKey::~EscapeKey() { qApp->removeEventFilter(this); }

// Watched at the window, where a key arrives once; the widgets inside still get it.
bool EscapeKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && !key->isAutoRepeat()) input_.pressKey(KEY_ESC);
  }
  return false;
}

}  // namespace hexaform::desktop
