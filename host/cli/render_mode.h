// hexaform SCENE --render [--frames A-B]: the farm node's command. The active document is
// rendered headless through its render view's camera, as its render settings ask.
#pragma once

#include <optional>
#include <string>

#include "hosting/host.h"
#include "render/frames.h"

namespace hexaform::cli {

// "A-B" or "A": frame numbers, both ends included; nothing when the text is neither.
std::optional<render::FrameSpan> parseFrameSpan(const std::string& text);

// Renders every frame the settings ask for (or those of `frames`) and writes their files; how
// the render ended goes into the run's report. A document that cannot be rendered headless is
// refused with a message before anything is written: false.
bool renderHeadless(Host& host, const std::optional<render::FrameSpan>& frames);

}  // namespace hexaform::cli
