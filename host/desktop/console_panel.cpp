#include "desktop/console_panel.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextCursor>

namespace hexaform::desktop {

ConsolePanel::ConsolePanel(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setMaximumBlockCount(10000);
}

// Lines printed without a line end continue where they are. The newest line stays in sight
// unless the user has scrolled back to read an older one.
void ConsolePanel::append(const QString& text, bool lineEnd) {
  QScrollBar* bar = verticalScrollBar();
  const bool following = bar->value() == bar->maximum();
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  end.insertText(text + (lineEnd ? "\n" : ""));
  if (following) bar->setValue(bar->maximum());
}

}  // namespace hexaform::desktop
