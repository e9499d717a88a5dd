// The depth check before a render: how far each visible object shifts between neighbouring rig
// views, in pixels at the render settings' resolution or of the panel that shows them, against
// the display's comfortable budget.
// An object at the zero-parallax window does not shift; nearer ones shift one way (they stand out
// of the screen), farther ones the other (they sink into it).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scene/document.h"

namespace hexaform::render {

// The rig's control object, whose camera children in the order of their names are the views, and
// the name of its setting of the comfortable parallax in pixels.
inline constexpr const char* kRigControlName = "World Oculane Control";
inline constexpr const char* kDepthBudgetName = "Depth Budget";

struct ObjectParallax {
  std::string name;
  // Horizontal shift in pixels from one view to the next, negative in front of the window,
  // positive behind it: of the object's nearest and of its farthest point.
  double nearest = 0, farthest = 0;
  bool inBudget = true;
};

// The panel the views are shown on: each view is stretched across its width, so a pixel of a
// view is `width` / (the views' width) pixels of the panel.
struct ShownOn {
  std::string name;
  int width = 0;
};

struct DepthReport {
  std::string error;  // set instead when the check cannot be made
  int width = 0, height = 0;
  int views = 0, frames = 0;
  // Shifts and budget are in pixels of the panel when one is given, else of the views; `scale`
  // is the panel's pixels to one of a view.
  std::string panel;
  double scale = 1;
  double budget = 0;
  std::vector<ObjectParallax> objects;  // the objects seen in some view, in document order
  bool fits() const;
};

// The corners of an object's own bounds in world space (not its children's); none for objects
// without geometry.
std::vector<scene::Vec3> cornersOf(const scene::Object& object);

// The rig's own budget ("Depth Budget" of the control object), 0 when it has none.
double rigDepthBudget(const scene::Document& doc);

// Evaluates the document at each frame its active render settings ask for (and puts its time
// back) and measures every object that renders and is seen in front of the rig's cameras.
// `budget` > 0 (in the pixels the figures are in) replaces the rig's own (in view pixels).
DepthReport checkDepth(scene::Document& doc, double budget = 0,
                       const std::optional<ShownOn>& panel = std::nullopt);

// The report as a table, one object a row, and a one-line verdict.
std::string describe(const DepthReport& report);

}  // namespace hexaform::render
