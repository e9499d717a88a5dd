/*
 * Ties a slider to the session's current frame in both directions. Moving the slider sets the
 * frame, and the session's signals lead to showDocument, which reads range, position and label
 * from the document again.
 */
#include "desktop/time_slider.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <cmath>

#include "desktop/scene_session.h"

namespace hexaform::desktop {

TimeSlider::TimeSlider(SceneSession& session, QWidget* parent)
    : QWidget(parent),
      session_(session),
      slider_(new QSlider(Qt::Horizontal, this)),
      frame_(new QLabel(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(slider_, 1);
  layout->addWidget(frame_);
  frame_->setMinimumWidth(80);
  connect(slider_, &QSlider::valueChanged, this, [this](int f) { session_.setFrame(f); });
  connect(&session_, &SceneSession::sceneChanged, this, &TimeSlider::showDocument);
  connect(&session_, &SceneSession::timeChanged, this, &TimeSlider::showDocument);
}

void TimeSlider::showDocument() {
  const scene::Document* doc = session_.document();
  // Without the blocker a mere refresh could move the document's time: if the range now ends at
  // 50, a slider at 90 is clamped to 50 and would send that to setFrame.
  const QSignalBlocker quiet(slider_);
  setEnabled(doc != nullptr);
  if (!doc) return;
  const auto frameOf = [&](scene::Time t) { return int(std::llround(t.seconds() * doc->fps)); };
  slider_->setRange(frameOf(doc->minTime), frameOf(doc->maxTime));
  slider_->setValue(int(session_.frame()));
  frame_->setText(tr("frame %1").arg(session_.frame()));
}

}  // namespace hexaform::desktop
