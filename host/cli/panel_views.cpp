/*
 * Reads a panel description and stores the view size derived from it in the active render
 * settings, which a later render takes its size from. Both steps report their failures through the
 * host.
 */
#include "cli/panel_views.h"

namespace hexaform::cli {

std::optional<views::Panel> readPanelFile(Host& host, const std::string& file) {
  views::Panel panel;
  if (std::string error = views::readPanel(file, panel); !error.empty()) {
    host.error(error);
    return std::nullopt;
  }
  // A nameless panel goes by its file, so the messages about it can still say which one is meant.
  if (panel.name.empty()) panel.name = file;
  return panel;
}

bool sizeViewsForPanel(Host& host, scene::Document& doc, const views::Panel& panel) {
  scene::RenderData* rd = doc.activeRenderData();
  if (!rd) {
    host.error("no render settings to give the size of " + panel.name + "'s views");
    return false;
  }
  const views::ViewSize size = views::viewSizeFor(panel);
  rd->settings.set(RS_WIDTH, int32_t(size.width));
  rd->settings.set(RS_HEIGHT, int32_t(size.height));
  host.print("views at " + std::to_string(size.width) + "x" + std::to_string(size.height) +
             " for " + panel.name + ": its " + std::to_string(panel.width) + "x" +
             std::to_string(panel.height) + " pixels shared by " + std::to_string(panel.views) +
             " views");
  return true;
}

}  // namespace hexaform::cli
