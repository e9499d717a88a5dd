/*
 * Builds a form from the active render settings and writes each change back through the session.
 * Data runs in a circle: a field's handler calls set(), the session's edit changes the document
 * and signals it, and the signal schedules a new fill. Fields therefore show values read when the
 * form was last filled, and hold no link to the settings themselves. Times are stored as such but
 * shown as frame numbers at the document's rate.
 */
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
  // The panel's own edits raise this signal too, so a change made here and one made elsewhere
  // refresh the form by the same way.
  connect(&session_, &SceneSession::sceneChanged, this, &RenderSettingsPanel::scheduleRebuild);
}

void RenderSettingsPanel::set(const QString& name, int32_t key, scene::Value value) {
  session_.edit(name, [&](scene::Document& doc) {
    // The active settings are looked up when the edit runs, not kept from the last fill, since
    // another set may have become active or the document may have none.
    if (scene::RenderData* rd = doc.activeRenderData()) rd->settings.set(key, std::move(value));
  });
}

void RenderSettingsPanel::fill(QFormLayout* form) {
  scene::Document* doc = session_.document();
  // Without a document or active settings the form is one line of text, and no field exists that
  // could call set().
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
  // A whole number of the settings, the undo step named by its label; the tip gives its unit.
  auto addCount = [&](const QString& label, int32_t key, int value, int high, const QString& tip) {
    // The handler outlives this call, so it copies the label and key instead of referring to them.
    // The lowest value is 1, which keeps sizes, samples and steps from becoming zero.
    addIntField(form, label, value, 1, high, [this, label, key](int v) {
      set(label, key, int32_t(v));
    })->setToolTip(tip);
  };
  addCount(tr("Width"), RS_WIDTH, s.getInt(RS_WIDTH), 16384,
           tr("Width of the rendered image, in pixels"));
  addCount(tr("Height"), RS_HEIGHT, s.getInt(RS_HEIGHT), 16384,
           tr("Height of the rendered image, in pixels"));
  addCount(tr("Samples"), RS_SAMPLES, s.getInt(RS_SAMPLES, scene::kDefaultSamples),
           render::kMaxSamplesPerPixel,
           tr("Anti-aliasing: rays per pixel, averaged (square numbers spread best)"));
  addFrameMode(form, s);
  // At least 1, so the conversions between time and frame never use a zero rate. At 24 frames a
  // second, a stored time of 2 seconds shows as frame 48, and entering 48 stores the time of that
  // frame again.
  const int32_t fps = std::max(1, doc->fps);
  auto addFrame = [&](const QString& label, int32_t key, const QString& tip) {
    addIntField(form, label, int(frameOf(s.getTime(key), fps)), -100000, 100000,
                [this, label, key, fps](int f) { set(label, key, scene::frameTime(f, fps)); })
        ->setToolTip(tip);
  };
  addFrame(tr("From frame"), RS_FRAMEFROM,
           tr("First frame of a manual range, in frames at the document's rate"));
  addFrame(tr("To frame"), RS_FRAMETO,
           tr("Last frame of a manual range, in frames at the document's rate"));
  const QString rate = tr("Frame rate");
  // Settings without a rate of their own show the document's.
  addRealField(form, rate, s.getReal(RS_FPS, fps), 3, [this, rate](double v) {
    set(rate, RS_FPS, v);
  })->setToolTip(tr("Frames per second of the rendered sequence"));
  addCount(tr("Frame step"), RS_FRAMESTEP, s.getInt(RS_FRAMESTEP, 1), 100000,
           tr("Render every n-th frame of the range, in frames"));
}

void RenderSettingsPanel::addOutputPath(QFormLayout* form, const scene::Settings& s) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  const QString path = QString::fromStdString(s.getPath(RS_PATH).text);
  auto* field = new QLineEdit(path);
  field->setObjectName("outputPath");
  field->setToolTip(
      tr("The image file of each frame, numbered; a relative path is taken in the "
         "scene file's folder (a scene never saved: the folder the host was started in)"));
  auto* browse = new QToolButton;
  browse->setText("…");
  layout->addWidget(field, 1);
  layout->addWidget(browse);
  // Copied into both handlers below, which run long after this function has returned.
  auto apply = [this](const QString& p) {
    set(tr("Output path"), RS_PATH, scene::FilePath{p.toStdString()});
  };
  // editingFinished also comes when the field merely loses focus. Comparing with the text it was
  // built with keeps that from adding an undo step that changes nothing.
  connect(field, &QLineEdit::editingFinished, field, [field, path, apply] {
    if (field->text() != path) apply(field->text());
  });
  connect(browse, &QToolButton::clicked, field, [field, apply] {
    // Starts from what the field shows now, even if not yet applied. A cancelled dialog answers an
    // empty string, which leaves the path alone.
    const QString chosen = QFileDialog::getSaveFileName(field, tr("Output image"), field->text());
    if (!chosen.isEmpty()) apply(chosen);
  });
  form->addRow(tr("Output path"), row);
}

void RenderSettingsPanel::addFrameMode(QFormLayout* form, const scene::Settings& s) {
  auto* mode = new QComboBox;
  // The position in this list is the stored value, so the order must not change: Manual range is
  // 0, Preview range 3.
  mode->addItems({tr("Manual range"), tr("Current frame"), tr("All frames"), tr("Preview range")});
  // A stored number outside the list shows as the nearest entry, 7 as Preview range, without the
  // settings being changed.
  mode->setCurrentIndex(std::clamp(s.getInt(RS_FRAMEMODE), 0, 3));
  // activated is raised by the user's choice, not by setCurrentIndex, so filling the form makes no
  // undo step.
  connect(mode, &QComboBox::activated, mode,
          [this](int index) { set(tr("Frames"), RS_FRAMEMODE, int32_t(index)); });
  form->addRow(tr("Frames"), mode);
}

}  // namespace hexaform::desktop
