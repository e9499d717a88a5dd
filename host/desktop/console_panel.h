// Every console line the host and its plug-ins print.
#pragma once

#include <QPlainTextEdit>

namespace hexaform::desktop {

class ConsolePanel : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit ConsolePanel(QWidget* parent = nullptr);
  void append(const QString& text, bool lineEnd);
};

}  // namespace hexaform::desktop
