// The live preview: what the render view's camera (or a chosen camera) sees, or the rig's views
// side by side, as the chosen panel shows them, or played back and forth; redrawn after every
// edit and time change and refined while the user looks. The last three are made from the same
// renders of the rig's views, so switching between them renders nothing again.
#pragma once

#include <QComboBox>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "desktop/panel_presets.h"
#include "desktop/preview_pictures.h"
#include "desktop/preview_renderer.h"
#include "desktop/preview_view.h"

namespace hexaform::desktop {

class SceneSession;

enum class PreviewMode { RenderView, EightViews, Panel, Wobble };

class PreviewPanel : public QWidget {
  Q_OBJECT
 public:
  // The wobble's pace, views a second.
  static constexpr int kWobbleRate = 8;

  explicit PreviewPanel(SceneSession& session, QWidget* parent = nullptr);
  ~PreviewPanel() override;

  // Draws the document again as it stands now.
  void refresh();
  void setMode(PreviewMode mode);
  PreviewMode mode() const;
  // Offers the panel descriptions of folder by name; what would not read, one line each.
  QStringList offerPanels(const QString& folder);
  QComboBox* panelChoice() const { return panel_; }
  QComboBox* zoomChoice() const { return zoom_; }
  QComboBox* cameraChoice() const { return camera_; }
  PreviewView* view() const { return view_; }
  // The picture shown now, the views of the latest pass (one per camera looked through), and
  // whether they are the last refinement of the latest request.
  const QImage& image() const { return view_->image(); }
  const std::vector<QImage>& views() const { return views_; }
  bool refined() const { return refined_; }

 signals:
  void passShown(int pass, bool final);

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  void listCameras();
  void modeChosen();
  void refreshIfAsked();
  void showPass(const PreviewPass& pass);
  void showViews();
  void showPanel();
  void showWobbleStep();
  PreviewRequest requestFor(const scene::Document& doc) const;
  QSize renderProportions() const;
  const views::Panel* chosenPanel() const;

  SceneSession& session_;
  QComboBox* mode_;
  QComboBox* camera_;
  QComboBox* panel_;
  QComboBox* zoom_;
  PreviewView* view_;
  QTimer wobble_;
  std::unique_ptr<PreviewRenderer> renderer_;
  std::vector<PanelPreset> presets_;
  // What the latest request looks through and at which size: a mode that asks the same shows
  // the views at hand.
  std::vector<std::string> cameras_;
  QSize viewSize_;
  std::vector<QImage> views_;
  std::vector<std::string> shownCameras_;  // the cameras of views_
  QImage panelPicture_;                    // of views_, for the preset panelOf_ (-1: none)
  int panelOf_ = -1;
  int requestedPanel_ = -1;  // the preset the latest request makes pictures for
  Grid grid_;
  size_t wobbleStep_ = 0;
  uint64_t latest_ = 0;
  bool refined_ = false;
};

}  // namespace hexaform::desktop
