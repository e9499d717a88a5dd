// Fitting content to the display: scaled and placed so that it sits in the rig's zero-parallax
// window and within the depth the display shows comfortably, the way a light-field tool places
// a subject. Measured with the depth check itself, so that afterwards it reports a fit.
#pragma once

#include <string>

#include "scene/document.h"

namespace hexaform::render {

// The rig's frame, which marks the zero-parallax window.
inline constexpr const char* kRigFrameName = "Oculane Frame";

// Changes the position and scale of `content` (a top-level object of doc): its bounds centred
// on the window, as large as the window and the depth budget allow. An error when there is no
// rig to fit to or nothing to fit.
std::string fitToRig(scene::Document& doc, scene::Object& content);

}  // namespace hexaform::render
