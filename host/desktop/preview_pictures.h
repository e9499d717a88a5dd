// The pictures the preview makes from the views of one pass: the views side by side, the panel's
// interlaced picture, and a picture's subpixels drawn large.
#pragma once

#include <QImage>
#include <QSize>
#include <vector>

#include "views/panel.h"

namespace hexaform::desktop {

struct Grid {
  int columns = 1, rows = 1;
};

// The columns and rows in which `count` pictures of the proportions `view` fill `area` largest.
Grid gridFor(int count, QSize view, QSize area);

// The views (all of one size) in the grid, row by row from the top left.
QImage gridPicture(const std::vector<QImage>& views, Grid grid);

// The panel's picture of the views (camera 1 first, at least panel.views of one size), made by
// the interlacer hexaform-views uses.
QImage panelPicture(const views::Panel& panel, const std::vector<QImage>& views);

// Each pixel as a block of three by three: its subpixels as three columns, each lit in its own
// component alone, in the order they lie in on the panel.
QImage subpixelPicture(const QImage& picture, const views::Panel& panel);

}  // namespace hexaform::desktop
