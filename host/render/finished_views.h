// Finished views: files appear under their final names only when whole, so a render started
// again can leave out every view whose file is there and decodes to its last pixel. A file cut
// short by a crash outside the host's control decodes no further and is rendered again.
#pragma once

#include <filesystem>

namespace hexaform::render {

bool isWholeImage(const std::filesystem::path& file);

}  // namespace hexaform::render
