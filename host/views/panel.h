// The description of an eight-view panel with slanted lenses: its resolution and how its lens
// sheet lies over the subpixels. From it follows, for every subpixel, which view the lens above it
// sends towards the viewer.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hexaform::views {

struct Panel {
  std::string name;
  int width = 0, height = 0;  // in pixels
  int views = 8;
  double pitch = 0;          // lens width in subpixels, measured horizontally
  double slant = 0;          // tan of the lenses' angle from the vertical
  double offset = 0;         // horizontal offset of the lens sheet, in subpixels
  std::vector<int> cameras;  // the camera (1..views) shown as view 0, 1, ... under a lens
  bool bgr = false;          // subpixels blue, green, red from left to right
  bool blend = false;        // mix the two nearest views by the subpixel's position
  double depthBudget = 0;    // comfortable parallax between neighbouring views, panel pixels
};

// The size of a view that the panel shows in full: where the lenses pass over every view's share
// evenly, a view gets a views-th of the subpixels, three to a colour pixel, so width x height /
// views pixels, in the panel's proportions.
struct ViewSize {
  int width = 0, height = 0;
};
ViewSize viewSizeFor(const Panel& panel);

// Where a subpixel lies under its lens: the view it shows (0..views-1) and how far across that
// view's share of the lens it lies (0..1).
struct LensPosition {
  int view;
  double within;
};

// Subpixel column k (three to a pixel, left to right) and row l of the panel.
LensPosition lensPosition(const Panel& panel, int k, int l);

// The colour component (0 red, 1 green, 2 blue) that subpixel c (0..2) of a pixel carries.
inline int componentOf(const Panel& panel, int c) { return panel.bgr ? 2 - c : c; }

// Reads a panel description (JSON); an empty string, or what is wrong with it.
std::string readPanel(const std::filesystem::path& file, Panel& panel);
std::string parsePanel(const std::string& text, Panel& panel);

}  // namespace hexaform::views
