/*
 * Encodes the views of one frame, once they prove to share one size, as an animated GIF in the
 * order wobbleOrder gives. Each picture is read once and kept in memory, since the inner views are
 * shown twice a round. The target is touched only through replaceEncoded, after every view has
 * been read.
 */
#include "views/wobble.h"

#include <OpenImageIO/imagebufalgo.h>
#include <OpenImageIO/imageio.h>

#include "views/interlace.h"
#include "views/wobble_order.h"

namespace hexaform::views {

namespace fs = std::filesystem;

std::string writeWobble(const std::vector<fs::path>& views, const fs::path& file, int fps) {
  if (views.empty()) return "no views";
  // Asked first, so that a bad target is refused before any picture is read.
  if (std::string problem = unwritable(file); !problem.empty()) return problem;
  std::vector<OIIO::ImageBuf> pictures(views.size());
  for (std::size_t i = 0; i < views.size(); ++i) {
    if (std::string error = readView(views[i], pictures[i]); !error.empty()) return error;
    if (pictures[i].spec().width != pictures[0].spec().width ||
        pictures[i].spec().height != pictures[0].spec().height)
      return views[i].string() + " is not of the size of " + views[0].string();
  }
  const std::vector<int> order = wobbleOrder(int(views.size()));
  OIIO::ImageSpec layout(pictures[0].spec().width, pictures[0].spec().height, 3,
                         OIIO::TypeDesc::UINT8);
  const int rate[2] = {fps, 1};
  layout.attribute("FramesPerSecond", OIIO::TypeRational, rate);
  layout.attribute("gif:LoopCount", 0);
  // One layout per picture shown, 14 for eight views, because open is told the whole sequence at
  // the start.
  std::vector<OIIO::ImageSpec> layouts(order.size(), layout);

  return replaceEncoded(file, [&](OIIO::ImageOutput& out) {
    bool written = out.open(file.string(), int(layouts.size()), layouts.data());
    for (std::size_t i = 0; written && i < order.size(); ++i) {
      if (i > 0) written = out.open(file.string(), layout, OIIO::ImageOutput::AppendSubimage);
      written = written && out.write_image(OIIO::TypeDesc::FLOAT, pictures[order[i]].localpixels());
    }
    return written;
  });
}

}  // namespace hexaform::views
