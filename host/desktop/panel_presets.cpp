/*
 * Reads the panel descriptions of a folder one by one, keeping those that parse and collecting the
 * error text of the others, so one bad file does not stop the rest.
 */
#include "desktop/panel_presets.h"

#include <QDir>
#include <QStringList>

namespace hexaform::desktop {

std::vector<PanelPreset> readPanelPresets(const QString& folder, QStringList& problems) {
  std::vector<PanelPreset> presets;
  const QDir dir(folder);
  for (const QFileInfo& file : dir.entryInfoList({"*.json"}, QDir::Files, QDir::Name)) {
    PanelPreset preset;
    const std::string error = views::readPanel(file.filePath().toStdString(), preset.panel);
    if (!error.empty()) {
      problems << QString::fromStdString(error);
      continue;
    }
    // A nameless description in "wide.v2.json" is offered as "wide.v2", since only the last suffix
    // is dropped.
    preset.name = preset.panel.name.empty() ? file.completeBaseName()
                                            : QString::fromStdString(preset.panel.name);
    presets.push_back(std::move(preset));
  }
  return presets;
}

}  // namespace hexaform::desktop
