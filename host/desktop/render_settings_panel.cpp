#include "desktop/render_settings_panel.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>

#include "desktop/scene_session.h"
#include "hosting/host.h"
#include "render/renderer.h"
#include "scene/render_data.h"

namespace hexaform::desktop {

namespace {

// Frame numbers at the document's rate, as the user counts them.
int64_t frameOf(scene::Time t, int32_t fps) { return std::llround(t.seconds() * fps); }

}  // namespace

RenderSettingsPanel::RenderSettingsPanel(SceneSession& session, QWidget* parent)
    : RebuiltForm(parent), session_(session) {
  connect(&session_, &SceneSession::sceneChanged, this, &RenderSettingsPanel::scheduleRebuild);
}

void RenderSettingsPanel::set(int32_t key, scene::Value value) {
  session_.edit([&](scene::Document& doc) {
    if (scene::RenderData* rd = doc.activeRenderData()) rd->settings.set(key, std::move(value));
  });
}

void RenderSettingsPanel::fill(QFormLayout* form) {
  scene::Document* doc = session_.document();
  const scene::RenderData* rd = doc ? doc->activeRenderData() : nullptr;
  if (!rd) {
    form->addRow(new QLabel(tr("No render settings")));
    return;
  }
  // What plug-ins hold of the settings goes back into them before they are shown.
  session_.host().nodes().settle(*doc);
  const scene::Settings& s = rd->settings;
  form->addRow(new QLabel(QString::fromStdString(rd->name)));
  addOutputPath(form, s);
  addIntField(form, tr("Width"), s.getInt(RS_WIDTH), 1, 16384, [this](int v) {
    set(RS_WIDTH, int32_t(v));
  })->setToolTip(tr("Width of the rendered image, in pixels"));
  addIntField(form, tr("Height"), s.getInt(RS_HEIGHT), 1, 16384, [this](int v) {
    set(RS_HEIGHT, int32_t(v));
  })->setToolTip(tr("Height of the rendered image, in pixels"));
  addIntField(form, tr("Samples"), s.getInt(RS_SAMPLES, scene::kDefaultSamples), 1,
              render::kMaxSamplesPerPixel, [this](int v) { set(RS_SAMPLES, int32_t(v)); })
      ->setToolTip(tr("Anti-aliasing: rays per pixel, averaged (square numbers spread best)"));
  addFrameMode(form, s);
  const int32_t fps = std::max(1, doc->fps);
  addIntField(form, tr("From frame"), int(frameOf(s.getTime(RS_FRAMEFROM), fps)), -100000, 100000,
              [this, fps](int f) { set(RS_FRAMEFROM, scene::frameTime(f, fps)); })
      ->setToolTip(tr("First frame of a manual range, in frames at the document's rate"));
  addIntField(form, tr("To frame"), int(frameOf(s.getTime(RS_FRAMETO), fps)), -100000, 100000,
              [this, fps](int f) { set(RS_FRAMETO, scene::frameTime(f, fps)); })
      ->setToolTip(tr("Last frame of a manual range, in frames at the document's rate"));
  addRealField(form, tr("Frame rate"), s.getReal(RS_FPS, fps), 3, [this](double v) {
    set(RS_FPS, v);
  })->setToolTip(tr("Frames per second of the rendered sequence"));
  addIntField(form, tr("Frame step"), s.getInt(RS_FRAMESTEP, 1), 1, 100000, [this](int v) {
    set(RS_FRAMESTEP, int32_t(v));
  })->setToolTip(tr("Render every n-th frame of the range, in frames"));
}

void RenderSettingsPanel::addOutputPath(QFormLayout* form, const scene::Settings& s) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  const QString path = QString::fromStdString(s.getPath(RS_PATH).text);
  auto* field = new QLineEdit(path);
  field->setObjectName("outputPath");
  field->setToolTip(
      tr("The image file of each frame, numbered; a relative path is taken from "
         "the scene file's folder"));
  auto* browse = new QToolButton;
  browse->setText("…");
  layout->addWidget(field, 1);
  layout->addWidget(browse);
  auto apply = [this](const QString& p) { set(RS_PATH, scene::FilePath{p.toStdString()}); };
  connect(field, &QLineEdit::editingFinished, field, [field, path, apply] {
    if (field->text() != path) apply(field->text());
  });
  connect(browse, &QToolButton::clicked, field, [field, apply] {
    const QString chosen = QFileDialog::getSaveFileName(field, tr("Output image"), field->text());
    if (!chosen.isEmpty()) apply(chosen);
  });
  form->addRow(tr("Output path"), row);
}

void RenderSettingsPanel::addFrameMode(QFormLayout* form, const scene::Settings& s) {
  auto* mode = new QComboBox;
  mode->addItems({tr("Manual range"), tr("Current frame"), tr("All frames"), tr("Preview range")});
  mode->setCurrentIndex(std::clamp(s.getInt(RS_FRAMEMODE), 0, 3));
  connect(mode, &QComboBox::activated, mode,
          [this](int index) { set(RS_FRAMEMODE, int32_t(index)); });
  form->addRow(tr("Frames"), mode);
}

}  // namespace hexaform::desktop
