/*
 * Shows renders of the scene as one view, a labelled grid, a panel picture or a wobble. Scene,
 * time, camera and size changes lead to refresh, which hands a copy of the document to the
 * renderer; its passes come back through the event queue to showPass, and showViews draws them as
 * the mode asks. The members cameras_ and viewSize_ describe the latest request, while views_ and
 * shownCameras_ describe what has arrived. Comparing a new request with the former lets a mode
 * change reuse the renders.
 */
#include "desktop/preview_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "desktop/rig_views.h"
#include "desktop/scene_session.h"
#include "render/scene_adapter.h"
#include "views/wobble_order.h"

namespace hexaform::desktop {

namespace {

constexpr int kMaxPreviewWidth = 960;
const char* const kRenderView = "Render view";

struct ModeName {
  PreviewMode mode;
  const char* name;
};
constexpr ModeName kModes[] = {{PreviewMode::RenderView, "Render view"},
                               {PreviewMode::EightViews, "Eight views"},
                               {PreviewMode::Panel, "Panel"},
                               {PreviewMode::Wobble, "Wobble"}};

struct ZoomName {
  int zoom;
  const char* name;
};
constexpr ZoomName kZooms[] = {{0, "Fit"},
                               {1, "1:1"},
                               {4, "4:1"},
                               {PreviewView::kSubpixelZoom, "12:1, subpixels"},
                               {2 * PreviewView::kSubpixelZoom, "24:1, subpixels"}};

// A camera without a rig number, which rigNumber reports as negative, is counted by its place:
// index 0 becomes "Camera 1".
QString cameraLabel(const std::string& camera, size_t index) {
  const long number = rigNumber(camera);
  return QObject::tr("Camera %1").arg(number >= 0 ? number : long(index) + 1);
}

// The largest size of the given proportions inside `room`.
QSize fitted(QSize proportions, QSize room) {
  const QSize size = proportions.scaled(room, Qt::KeepAspectRatio);
  // Rounding can bring a side down to 0, as with 1000 by 1 fitted into a width of 64, and an image
  // needs at least one pixel each way.
  return {std::max(1, size.width()), std::max(1, size.height())};
}

}  // namespace

PreviewPanel::PreviewPanel(SceneSession& session, QWidget* parent)
    : QWidget(parent),
      session_(session),
      mode_(new QComboBox(this)),
      camera_(new QComboBox(this)),
      panel_(new QComboBox(this)),
      zoom_(new QComboBox(this)),
      view_(new PreviewView(this)) {
  // The boxes are filled before their signals are connected, so no handler runs on a half-built
  // panel; the constructor's last line calls modeChosen for the first state.
  for (const ModeName& mode : kModes) mode_->addItem(tr(mode.name), int(mode.mode));
  for (const ZoomName& zoom : kZooms) zoom_->addItem(tr(zoom.name), zoom.zoom);
  mode_->setToolTip(
      tr("What the preview shows: one camera, the rig's views side by side, the "
         "chosen panel's interlaced picture, or the views played back and forth"));
  camera_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  camera_->setMinimumContentsLength(8);
  panel_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  panel_->setMinimumContentsLength(8);
  panel_->setToolTip(tr("The panel whose picture is shown"));
  zoom_->setToolTip(
      tr("Screen pixels per panel pixel; from 12:1 each pixel shows its subpixels. "
         "Drag to move about"));
  auto* bar = new QHBoxLayout;
  bar->addWidget(mode_);
  bar->addWidget(new QLabel(tr("Camera:"), this));
  bar->addWidget(camera_, 1);
  bar->addWidget(panel_, 1);
  bar->addWidget(zoom_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(bar);
  layout->addWidget(view_, 1);
  // The callback only queues the pass, so showPass runs on the panel's own thread whichever thread
  // the renderer calls from. With the panel as context, calls still queued when it is destroyed
  // are dropped.
  renderer_ = std::make_unique<PreviewRenderer>([this](PreviewPass pass) {
    QMetaObject::invokeMethod(
        this, [this, pass] { showPass(pass); }, Qt::QueuedConnection);
  });
  // 1000 / 8 gives a step every 125 ms.
  wobble_.setInterval(1000 / kWobbleRate);
  connect(&wobble_, &QTimer::timeout, this, [this] {
    ++wobbleStep_;
    showWobbleStep();
  });
  connect(mode_, &QComboBox::currentIndexChanged, this, &PreviewPanel::modeChosen);
  // Unlike currentIndexChanged, activated comes only from the user's choice. Refilling the box in
  // listCameras therefore asks for no extra render.
  connect(camera_, &QComboBox::activated, this, [this] { refresh(); });
  connect(panel_, &QComboBox::currentIndexChanged, this, &PreviewPanel::showViews);
  connect(zoom_, &QComboBox::currentIndexChanged, this, &PreviewPanel::showViews);
  connect(&session_, &SceneSession::sceneChanged, this, [this] {
    listCameras();
    refresh();
  });
  connect(&session_, &SceneSession::timeChanged, this, &PreviewPanel::refresh);
  modeChosen();
}

// Joins the renderer before the widgets its deliveries reach go.
PreviewPanel::~PreviewPanel() { renderer_.reset(); }

void PreviewPanel::setMode(PreviewMode mode) { mode_->setCurrentIndex(mode_->findData(int(mode))); }

PreviewMode PreviewPanel::mode() const { return PreviewMode(mode_->currentData().toInt()); }

QStringList PreviewPanel::offerPanels(const QString& folder) {
  QStringList problems;
  presets_ = readPanelPresets(folder, problems);
  // The old indices mean nothing in the new list. Resetting requestedPanel_ too makes a pass still
  // on its way count as the picture of no preset, so showPanel makes a fresh one.
  panelOf_ = requestedPanel_ = -1;
  // Clearing and filling the box would otherwise call showViews at each change of index, while the
  // list is incomplete.
  const QSignalBlocker quiet(panel_);
  panel_->clear();
  for (const PanelPreset& preset : presets_) panel_->addItem(preset.name);
  showViews();
  return problems;
}

// Null when the list is empty. The pointer leads into presets_ and holds only until offerPanels
// replaces them.
const views::Panel* PreviewPanel::chosenPanel() const {
  const int chosen = panel_->currentIndex();
  return chosen >= 0 && chosen < int(presets_.size()) ? &presets_[std::size_t(chosen)].panel
                                                      : nullptr;
}

void PreviewPanel::listCameras() {
  const QString chosen = camera_->currentText();
  camera_->clear();
  camera_->addItem(tr(kRenderView));
  if (const scene::Document* doc = session_.document())
    for (const std::string& name : cameraNames(*doc))
      camera_->addItem(QString::fromStdString(name));
  // The choice is kept by name; if that camera is gone, findText gives -1 and the box falls back
  // to entry 0, the render view.
  camera_->setCurrentIndex(std::max(0, camera_->findText(chosen)));
}

// The panel and the zoom belong to the panel's picture, the camera to the one view.
void PreviewPanel::modeChosen() {
  const PreviewMode chosen = mode();
  camera_->setEnabled(chosen == PreviewMode::RenderView);
  panel_->setEnabled(chosen == PreviewMode::Panel);
  zoom_->setEnabled(chosen == PreviewMode::Panel);
  if (chosen == PreviewMode::Wobble)
    wobble_.start();
  else
    wobble_.stop();
  refreshIfAsked();
}

// A request for the cameras at hand at their size renders nothing again.
void PreviewPanel::refreshIfAsked() {
  const scene::Document* doc = session_.document();
  if (!doc) return;
  const PreviewRequest asked = requestFor(*doc);
  // Before the first refresh viewSize_ is an invalid size, which no request equals, so the first
  // call with a document does render.
  if (asked.cameras == cameras_ && QSize(asked.width, asked.height) == viewSize_)
    showViews();
  else
    refresh();
}

QSize PreviewPanel::renderProportions() const {
  const scene::Document* doc = session_.document();
  const scene::RenderData* rd = doc ? doc->activeRenderData() : nullptr;
  const int w = rd ? rd->settings.getInt(RS_WIDTH, 320) : 320;
  const int h = rd ? rd->settings.getInt(RS_HEIGHT, 240) : 240;
  // At least 1 by 1, since these proportions are scaled by division.
  return {std::max(w, 1), std::max(h, 1)};
}

// One view as large as the preview (to a limit), or the rig's views each as large as a cell of
// the grid that fills the preview.
PreviewRequest PreviewPanel::requestFor(const scene::Document& doc) const {
  PreviewRequest request;
  const QSize room(std::clamp(view_->width(), 64, kMaxPreviewWidth), std::max(view_->height(), 36));
  // The height limit is large enough to leave the width in charge: 320 by 240 in a preview 1200
  // wide is first held to 960 and becomes 960 by 720.
  QSize size = fitted(renderProportions(), QSize(room.width(), 1 << 20));
  if (mode() == PreviewMode::RenderView) {
    // Entry 0 is the render view and leaves the list empty; the other entries are camera names.
    if (camera_->currentIndex() > 0) request.cameras = {camera_->currentText().toStdString()};
  } else if (!(request.cameras = rigCameras(doc)).empty()) {
    // Reached only when the rig has cameras; otherwise the request stays a single view at the size
    // above. In a preview of 800 by 600 with 4 columns and 2 rows, a cell is 200 by 300 and a 4:3
    // view becomes 200 by 150.
    const Grid grid = gridFor(int(request.cameras.size()), renderProportions(), view_->size());
    size = fitted(renderProportions(), QSize(std::max(1, view_->width() / grid.columns),
                                             std::max(1, view_->height() / grid.rows)));
  }
  request.width = size.width();
  request.height = size.height();
  return request;
}

void PreviewPanel::refresh() {
  const scene::Document* doc = session_.document();
  if (!doc) return;
  PreviewRequest request = requestFor(*doc);
  // Noted before the request is moved away below; refreshIfAsked compares against these.
  cameras_ = request.cameras;
  viewSize_ = QSize(request.width, request.height);
  if (const views::Panel* panel = chosenPanel(); panel && mode() == PreviewMode::Panel)
    request.panel = *panel;
  // The renderer works on its own copy, so the user can go on editing the document meanwhile.
  request.snapshot = scene::clone(*doc);
  requestedPanel_ = request.panel ? panel_->currentIndex() : -1;
  latest_ = renderer_->request(std::move(request));
  refined_ = false;
}

void PreviewPanel::showPass(const PreviewPass& pass) {
  // Passes of an overtaken request are dropped. This also makes the next lines right: cameras_ and
  // requestedPanel_ belong to the latest request, so they fit these views only if the pass does.
  if (pass.request != latest_) return;
  views_ = pass.views;
  shownCameras_ = cameras_;
  panelPicture_ = pass.panel;
  panelOf_ = pass.panel.isNull() ? -1 : requestedPanel_;
  showViews();
  // Set before the signal, so that a receiver finds the new picture and refined() already in
  // agreement.
  refined_ = pass.final;
  emit passShown(pass.pass, pass.final);
}

void PreviewPanel::showViews() {
  if (views_.empty()) return;
  if (mode() == PreviewMode::Panel) return showPanel();
  // Takes back a zoom left by the panel's picture; the other modes are fitted to the preview.
  view_->setZoom(0);
  if (shownCameras_.empty() || mode() == PreviewMode::RenderView)
    return view_->show(views_.front());
  if (mode() == PreviewMode::Wobble) return showWobbleStep();
  grid_ = gridFor(int(views_.size()), views_.front().size(), view_->size());
  std::vector<PreviewView::Label> labels;
  const QSize cell = views_.front().size();
  // The labels follow the grid row by row: in 4 columns, view 5 lies in column 1 of row 1, with
  // cells of 200 by 150 at (200, 150).
  for (size_t i = 0; i < views_.size(); ++i)
    labels.push_back({QRect(QPoint(int(i % grid_.columns) * cell.width(),
                                   int(i / grid_.columns) * cell.height()),
                            cell),
                      cameraLabel(shownCameras_[i], i)});
  view_->show(gridPicture(views_, grid_), std::move(labels));
}

void PreviewPanel::showPanel() {
  const views::Panel* panel = chosenPanel();
  QString missing;
  if (!panel)
    missing = tr("No panel descriptions to choose from");
  else if (int(shownCameras_.size()) < panel->views)
    missing = tr("The panel shows %1 views; the scene has %2 rig cameras")
                  .arg(panel->views)
                  .arg(shownCameras_.size());
  // Without a panel, or with fewer rig cameras than it needs, the first view is shown with the
  // reason written across it.
  if (!missing.isEmpty()) {
    view_->setZoom(0);
    return view_->show(views_.front(), {{views_.front().rect(), missing}});
  }
  // Made here only for a panel chosen after the views were rendered.
  if (panelOf_ != panel_->currentIndex()) {
    // Kept together with its preset's index, so a change of zoom alone reuses the picture.
    panelPicture_ = panelPicture(*panel, views_);
    panelOf_ = panel_->currentIndex();
  }
  view_->setZoom(zoom_->currentData().toInt(), *panel);
  view_->show(panelPicture_);
}

void PreviewPanel::showWobbleStep() {
  // The timer may tick before the first pass has come, and a picture without rig cameras has
  // nothing to swing between.
  if (views_.empty() || shownCameras_.empty()) return;
  const std::vector<int> order = views::wobbleOrder(int(views_.size()));
  // The step counter runs on and is folded into the order: with 14 entries, step 16 takes entry 2.
  const size_t shown = size_t(order[wobbleStep_ % order.size()]);
  view_->show(views_[shown], {{views_[shown].rect(), cameraLabel(shownCameras_[shown], shown)}});
}

void PreviewPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Even when the views keep their size this lays them out again, since the grid depends on the
  // shape of the preview.
  refreshIfAsked();
}

}  // namespace hexaform::desktop
