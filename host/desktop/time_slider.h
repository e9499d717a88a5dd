// The current time over the document's range, in frames of its rate.
#pragma once

#include <QLabel>
#include <QSlider>
#include <QWidget>

namespace hexaform::desktop {

class SceneSession;

class TimeSlider : public QWidget {
  Q_OBJECT
 public:
  explicit TimeSlider(SceneSession& session, QWidget* parent = nullptr);
  QSlider* slider() const { return slider_; }

 private:
  void showDocument();

  SceneSession& session_;
  QSlider* slider_;
  QLabel* frame_;
};

}  // namespace hexaform::desktop
