// The active render settings: output path (with a browse button), size, frame mode and range,
// rate and step. Each change is an undo step.
#pragma once

#include "desktop/form_fields.h"
#include "scene/render_data.h"

namespace hexaform::desktop {

class SceneSession;

class RenderSettingsPanel : public RebuiltForm {
  Q_OBJECT
 public:
  explicit RenderSettingsPanel(SceneSession& session, QWidget* parent = nullptr);

 protected:
  void fill(QFormLayout* form) override;

 private:
  void addOutputPath(QFormLayout* form, const scene::Settings& settings);
  void addFrameMode(QFormLayout* form, const scene::Settings& settings);
  // Sets one key of the active render settings as an undo step named `name`.
  void set(const QString& name, int32_t key, scene::Value value);

  SceneSession& session_;
};

}  // namespace hexaform::desktop
