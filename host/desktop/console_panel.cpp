#include "desktop/console_panel.h"

#include <QFontDatabase>
#include <QTextCursor>

namespace hexaform::desktop {

ConsolePanel::ConsolePanel(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setMaximumBlockCount(10000);
}

// Lines printed without a line end continue where they are.
void ConsolePanel::append(const QString& text, bool lineEnd) {
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  end.insertText(text + (lineEnd ? "\n" : ""));
  ensureCursorVisible();
}

}  // namespace hexaform::desktop
