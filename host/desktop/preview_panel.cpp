/*
 * Turns the session's document into preview requests and shows the pictures that come back.
 * refresh() clones the document, picks the cameras and the size, and hands the request to the
 * renderer's thread; finished passes return through a queued call to showPass(). The request
 * number in latest_ ties the two ends together, so a pass of an older request is dropped.
 */
#include "desktop/preview_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "desktop/rig_views.h"
#include "desktop/scene_session.h"
#include "render/scene_adapter.h"

namespace hexaform::desktop {

namespace {
constexpr int kMaxPreviewWidth = 960;
const char* const kRenderView = "Render view";
}  // namespace

void PreviewView::show(const QImage& image) {
  image_ = image;
  update();
}

void PreviewView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (image_.isNull()) return;
  // A 960 by 720 picture in a 640 by 360 view becomes 480 by 360 and starts at x = 80, leaving
  // black bars at the sides.
  const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                     fitted);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image_);
}

PreviewPanel::PreviewPanel(SceneSession& session, QWidget* parent)
    : QWidget(parent),
      session_(session),
      camera_(new QComboBox(this)),
      eightViews_(new QCheckBox(tr("Eight views"), this)),
      view_(new PreviewView(this)) {
  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel(tr("Camera:"), this));
  bar->addWidget(camera_, 1);
  bar->addWidget(eightViews_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(bar);
  layout->addWidget(view_, 1);
  // The callback runs on the renderer's thread, where widgets must not be touched, so the pass is
  // queued to the panel's thread.
  renderer_ = std::make_unique<PreviewRenderer>([this](PreviewPass pass) {
    QMetaObject::invokeMethod(
        this, [this, pass] { showPass(pass); }, Qt::QueuedConnection);
  });
  // activated comes from the user's choice only, so listCameras() can refill the box without
  // starting renders.
  connect(camera_, &QComboBox::activated, this, [this] { refresh(); });
  connect(eightViews_, &QCheckBox::toggled, this, [this] { refresh(); });
  connect(&session_, &SceneSession::sceneChanged, this, [this] {
    listCameras();
    refresh();
  });
  connect(&session_, &SceneSession::timeChanged, this, &PreviewPanel::refresh);
}

// Joins the renderer before the widgets its deliveries reach go.
PreviewPanel::~PreviewPanel() { renderer_.reset(); }

void PreviewPanel::setEightViews(bool on) { eightViews_->setChecked(on); }

void PreviewPanel::listCameras() {
  const QString chosen = camera_->currentText();
  camera_->clear();
  camera_->addItem(tr(kRenderView));
  if (const scene::Document* doc = session_.document())
    for (const std::string& name : cameraNames(*doc))
      camera_->addItem(QString::fromStdString(name));
  // findText gives -1 for a camera that has gone, which becomes entry 0, the render view.
  camera_->setCurrentIndex(std::max(0, camera_->findText(chosen)));
}

QSize PreviewPanel::pictureSize() const {
  const scene::Document* doc = session_.document();
  const scene::RenderData* rd = doc ? doc->activeRenderData() : nullptr;
  const int w = rd ? rd->settings.getInt(RS_WIDTH, 320) : 320;
  const int h = rd ? rd->settings.getInt(RS_HEIGHT, 240) : 240;
  const int width = std::clamp(view_->width(), 64, kMaxPreviewWidth);
  // A view 1200 wide with settings of 1920 by 1080 gives 960 by 540. The 64-bit product keeps
  // large sizes from overflowing.
  return {width, std::max(1, int(int64_t(width) * std::max(h, 1) / std::max(w, 1)))};
}

void PreviewPanel::refresh() {
  const scene::Document* doc = session_.document();
  if (!doc) return;
  PreviewRequest request;
  request.snapshot = scene::clone(*doc);
  if (eightViews_->isChecked()) {
    request.cameras = rigCameras(*doc);
    // Without rig cameras this is 0 and the list is empty; the code below and the renderer then
    // count one column and draw the render view.
    request.columns = std::min<int>(4, int(request.cameras.size()));
  } else if (camera_->currentIndex() > 0) {
    request.cameras = {camera_->currentText().toStdString()};
  }
  const QSize size = pictureSize();
  // Each view keeps the picture's aspect, four in a row.
  const int columns = std::max(1, request.columns);
  const int rows = std::max<int>(1, int((request.cameras.size() + columns - 1) / columns));
  request.width = size.width();
  // Eight cameras at 960 by 540 make 4 columns and 2 rows, so the height is 540 * 2 / 4 = 270 and
  // each view is 240 by 135.
  request.height = std::max(1, size.height() * rows / columns);
  latest_ = renderer_->request(std::move(request));
  refined_ = false;
}

void PreviewPanel::showPass(const PreviewPass& pass) {
  if (pass.request != latest_) return;
  view_->show(pass.image);
  refined_ = pass.final;
  emit passShown(pass.pass, pass.final);
}

void PreviewPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  refresh();
}

}  // namespace hexaform::desktop
