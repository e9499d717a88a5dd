// The selected object's values: name, position, rotation, the camera's lens and its user data
// (a rig's "Switch", "Camera Spacing", ...). Each change is an undo step.
#pragma once

#include "desktop/form_fields.h"

namespace hexaform::desktop {

class SceneSession;

class ValuePanel : public RebuiltForm {
  Q_OBJECT
 public:
  explicit ValuePanel(SceneSession& session, QWidget* parent = nullptr);

 protected:
  void fill(QFormLayout* form) override;

 private:
  void fillUserData(QFormLayout* form);
  SceneSession& session_;
};

}  // namespace hexaform::desktop
