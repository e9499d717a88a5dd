/*
 * A file counts as whole when reading it reports no error.
 */
#include "render/finished_views.h"

#include "render/image_output.h"

namespace hexaform::render {

bool isWholeImage(const std::filesystem::path& file) { return readImageFile(file).error.empty(); }

}  // namespace hexaform::render
