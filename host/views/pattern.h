// The calibration pattern: every view a solid colour of its own with its number in the middle.
// Seen through the panel's lenses from the front, one number fills the screen; a user shifts the
// panel's offset until the middle view's number is seen straight ahead.
#pragma once

#include "views/interlace.h"

namespace hexaform::views {

// The solid colour of a camera's view (1..8 around the colour wheel; further ones repeat).
void patternColour(int camera, float rgb[3]);

// The views of the pattern, camera 1 first, at the panel's resolution.
Views calibrationViews(const Panel& panel);

}  // namespace hexaform::views
