// Escape pressed in any window of the host becomes the keyboard event a plug-in's break test
// reads, as at the terminal.
#pragma once

#include <QObject>

namespace hexaform {

class Input;

namespace desktop {

class EscapeKey : public QObject {
  Q_OBJECT
 public:
  explicit EscapeKey(Input& input);
  ~EscapeKey() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Input& input_;
};

}  // namespace desktop
}  // namespace hexaform
