// The live preview: what the render view's camera (or a chosen camera, or the eight rig
// cameras side by side) sees, redrawn after every edit and time change and refined while the
// user looks.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QWidget>
#include <memory>

#include "desktop/preview_renderer.h"

namespace hexaform::desktop {

class SceneSession;

// Draws the latest pass scaled to fit, on black.
class PreviewView : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  void show(const QImage& image);
  const QImage& image() const { return image_; }
  QSize sizeHint() const override { return {640, 360}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage image_;
};

class PreviewPanel : public QWidget {
  Q_OBJECT
 public:
  explicit PreviewPanel(SceneSession& session, QWidget* parent = nullptr);
  ~PreviewPanel() override;

  // Draws the document again as it stands now.
  void refresh();
  void setEightViews(bool on);
  bool eightViews() const { return eightViews_->isChecked(); }
  // The picture shown now, and whether it is the last refinement of the latest request.
  const QImage& image() const { return view_->image(); }
  bool refined() const { return refined_; }
  QComboBox* cameraChoice() const { return camera_; }

 signals:
  void passShown(int pass, bool final);

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  void listCameras();
  void showPass(const PreviewPass& pass);
  QSize pictureSize() const;

  SceneSession& session_;
  QComboBox* camera_;
  QCheckBox* eightViews_;
  PreviewView* view_;
  std::unique_ptr<PreviewRenderer> renderer_;
  uint64_t latest_ = 0;
  bool refined_ = false;
};

}  // namespace hexaform::desktop
