/*
 * Checks the depth of the active document's scene, against a panel's budget if a panel file is
 * named, and prints the resulting table.
 */
#include "cli/depth_mode.h"

#include "cli/panel_views.h"
#include "render/depth_check.h"

namespace hexaform::cli {

bool checkDepth(Host& host, const std::string& panelFile) {
  std::optional<views::Panel> panel;
  if (!panelFile.empty() && !(panel = readPanelFile(host, panelFile))) return false;
  scene::Document* doc = host.documents().active();
  if (!doc) {
    host.error("no document to check");
    return false;
  }
  const render::DepthReport report =
      panel
          ? render::checkDepth(*doc, panel->depthBudget, render::ShownOn{panel->name, panel->width})
          : render::checkDepth(*doc);
  if (!report.error.empty()) {
    host.error("depth check: " + report.error);
    return false;
  }
  std::string table = render::describe(report);
  table.pop_back();  // the console ends the line itself
  host.print(table);
  // False also stands for a check that could not be made; only those cases report an error through
  // the host.
  return report.fits();
}

}  // namespace hexaform::cli
