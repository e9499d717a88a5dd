/*
 * Reads the panel description if one is named, measures the active document against its budget and
 * prints the table; every failure on the way is told through the host and answered with false.
 */
#include "cli/depth_mode.h"

#include "render/depth_check.h"
#include "views/panel.h"

namespace hexaform::cli {

bool checkDepth(Host& host, const std::string& panelFile) {
  views::Panel panel;
  if (!panelFile.empty()) {
    if (std::string error = views::readPanel(panelFile, panel); !error.empty()) {
      host.error(error);
      return false;
    }
  }
  scene::Document* doc = host.documents().active();
  if (!doc) {
    host.error("no document to check");
    return false;
  }
  // With no panel file this is the budget of a default-made Panel.
  const render::DepthReport report = render::checkDepth(*doc, panel.depthBudget);
  if (!report.error.empty()) {
    host.error("depth check: " + report.error);
    return false;
  }
  std::string table = render::describe(report);
  table.pop_back();  // the console ends the line itself
  host.print(table);
  return report.fits();
}

}  // namespace hexaform::cli
