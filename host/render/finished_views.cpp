#include "render/finished_views.h"

#include <OpenImageIO/imageio.h>

#include <vector>

namespace hexaform::render {

bool isWholeImage(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  auto in = OIIO::ImageInput::open(file.string());
  if (!in) return false;
  const OIIO::ImageSpec& layout = in->spec();
  std::vector<unsigned char> pixels(layout.image_bytes());
  const bool whole = in->read_image(0, 0, 0, layout.nchannels, layout.format, pixels.data());
  in->close();
  return whole;
}

}  // namespace hexaform::render
