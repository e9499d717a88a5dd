// The wobble preview: the views of one frame as an animation that steps from the first camera to
// the last and back, so that depth shows on any screen.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hexaform::views {

// Writes the views (camera 1 first) as an animated GIF to `file`, `fps` pictures a second,
// repeating for ever; an empty string, or what went wrong.
std::string writeWobble(const std::vector<std::filesystem::path>& views,
                        const std::filesystem::path& file, int fps);

}  // namespace hexaform::views
