// decodes_whole FILE...: exit 0 when every file decodes to its last pixel through an image
// reader independent of the host (OpenImageIO); names each one that does not.
#include <OpenImageIO/imageio.h>

#include <cstdio>
#include <vector>

namespace {

bool decodesWhole(const char* file) {
  auto in = OIIO::ImageInput::open(file);
  if (!in) return false;
  const OIIO::ImageSpec& layout = in->spec();
  std::vector<unsigned char> pixels(std::size_t(layout.width) * layout.height * layout.nchannels);
  const bool read = in->read_image(0, 0, 0, layout.nchannels, OIIO::TypeDesc::UINT8, pixels.data());
  in->close();
  return read && layout.width > 0 && layout.height > 0;
}

}  // namespace

int main(int argc, char** argv) {
  int broken = 0;
  for (int i = 1; i < argc; ++i)
    if (!decodesWhole(argv[i])) {
      std::printf("does not decode whole: %s\n", argv[i]);
      ++broken;
    }
  (void)OIIO::geterror();
  return broken == 0 ? 0 : 1;
}
