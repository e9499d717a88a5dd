/*
 * Judges a view by decoding its whole file; a missing or unreadable one comes back with an error
 * and counts as unfinished.
 */
#include "render/finished_views.h"

#include "render/image_output.h"

namespace hexaform::render {

bool isFinishedView(const std::filesystem::path& file, int width, int height) {
  const DecodedFile decoded = readImageFile(file);
  return decoded.error.empty() && decoded.endsAtItsMarker && decoded.width == width &&
         decoded.height == height;
}

}  // namespace hexaform::render
