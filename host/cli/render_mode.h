// hexaform SCENE --render [--frames A-B]: the farm node's command. The active document is
// rendered headless through its render view's camera, as its render settings ask.
#pragma once

#include <optional>
#include <string>

#include "app/host.h"
#include "render/frames.h"

namespace hexaform::cli {

// "A-B" or "A": frame numbers, both ends included; nothing when the text is neither.
std::optional<render::FrameSpan> parseFrameSpan(const std::string& text);

// Renders every frame the settings ask for (or those of `frames`) and writes their files; true
// only when every file was written. What cannot be rendered is refused with a message before
// anything is written.
bool renderHeadless(Host& host, const std::optional<render::FrameSpan>& frames);

}  // namespace hexaform::cli
