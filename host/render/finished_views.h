// Finished views: files appear under their final names only when whole, so a render started
// again can leave out every view whose file is there and finished. A file cut short by a crash
// outside the host's control, one of another size (an older render, or the null renderer's
// placeholder, which never has the size it stands for) is rendered again.
#pragma once

#include <filesystem>

namespace hexaform::render {

// The file decodes to its last pixel and its end marker, and is width x height.
bool isFinishedView(const std::filesystem::path& file, int width, int height);

}  // namespace hexaform::render
