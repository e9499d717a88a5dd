// The panels the window offers by name: every panel description in one folder.
#pragma once

#include <QString>
#include <vector>

#include "views/panel.h"

namespace hexaform::desktop {

struct PanelPreset {
  QString name;  // the description's own name, else its file's
  views::Panel panel;
};

// The descriptions of folder/*.json that read, in file name order; what is wrong with the others
// goes to `problems`, one line each.
std::vector<PanelPreset> readPanelPresets(const QString& folder, QStringList& problems);

}  // namespace hexaform::desktop
