/*
 * Lays out equally sized images in a grid, with a numbered label under each, and writes the grid
 * as one image. All pictures are read into memory as RGB and checked first, because the first
 * one's size determines the sheet. The sheet starts filled with the gap shade, so place() only has
 * to copy the views and draw the labels.
 */
#include "render/contact_sheet.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "render/glyphs.h"
#include "render/image_output.h"

namespace hexaform::render {

namespace {

constexpr int kGap = 4;
constexpr std::uint8_t kGapShade = 24;
constexpr std::uint8_t kLabelShade = 220;
// Camera numbers are drawn two pixels a dot, in a strip under each view.
constexpr int kLabelScale = 2;
// Includes the gap between a view and its label.
constexpr int kLabelHeight = kGlyphHeight * kLabelScale + kGap;

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

// The colour of a decoded image as RGB: grey repeated, alpha left out.
void takeRgb(const DecodedFile& d, Picture& picture) {
  picture.width = d.width;
  picture.height = d.height;
  picture.rgb.resize(std::size_t(d.width) * d.height * 3);
  // One or two channels mean grey, so channel 0 fills all three colours.
  const bool grey = d.channels <= 2;
  for (std::size_t i = 0; i < std::size_t(d.width) * d.height; ++i)
    for (int c = 0; c < 3; ++c) picture.rgb[i * 3 + c] = d.pixels[i * d.channels + (grey ? 0 : c)];
}

std::string readRgb(const std::filesystem::path& file, Picture& picture) {
  const DecodedFile d = readImageFile(file);
  if (d.error.empty()) takeRgb(d, picture);
  return d.error;
}

// Puts a view into its cell and writes its label centred in the strip under it.
void place(const Picture& picture, const std::string& label, int column, int row, Picture& sheet) {
  // Cells repeat every width plus gap: for views 100 wide, column 2 starts at 4 + 2 * 104 = 212.
  const int x0 = kGap + column * (picture.width + kGap);
  const int y0 = kGap + row * (picture.height + kLabelHeight + kGap);
  for (int y = 0; y < picture.height; ++y)
    std::copy_n(&picture.rgb[std::size_t(y) * picture.width * 3], picture.width * 3,
                &sheet.rgb[(std::size_t(y0 + y) * sheet.width + x0) * 3]);
  const int left = x0 + (picture.width - textWidth(label, kLabelScale)) / 2;
  drawText(label, left, y0 + picture.height + kGap, kLabelScale, [&](int x, int y) {
    // A label wider than its view starts left of x0, so dots outside the view's columns are
    // dropped, as are those below the sheet.
    if (x < x0 || x >= x0 + picture.width || y >= sheet.height) return;
    std::fill_n(&sheet.rgb[(std::size_t(y) * sheet.width + x) * 3], 3, kLabelShade);
  });
}

}  // namespace

std::string writeContactSheet(const std::vector<std::filesystem::path>& images,
                              const std::filesystem::path& sheet, int columns) {
  if (images.empty() || columns < 1) return "no images for a contact sheet";
  std::vector<Picture> pictures(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (std::string error = readRgb(images[i], pictures[i]); !error.empty()) return error;
    if (pictures[i].width != pictures[0].width || pictures[i].height != pictures[0].height)
      return images[i].string() + " is not of the size of " + images[0].string();
  }
  // Rounds up: 8 images in 3 columns need 3 rows.
  const int rows = int((images.size() + columns - 1) / columns);
  // Fewer images than columns make a narrower sheet, without empty cells on the right.
  const int used = std::min<int>(columns, int(images.size()));
  Picture out;
  out.width = kGap + used * (pictures[0].width + kGap);
  out.height = kGap + rows * (pictures[0].height + kLabelHeight + kGap);
  out.rgb.assign(std::size_t(out.width) * out.height * 3, kGapShade);
  for (std::size_t i = 0; i < pictures.size(); ++i)
    place(pictures[i], "CAM " + std::to_string(i + 1), int(i) % columns, int(i) / columns, out);

  std::error_code ec;
  // The error code keeps a failure from throwing. It is not examined, so the returned text comes
  // from writeImageFile() alone.
  if (sheet.has_parent_path()) std::filesystem::create_directories(sheet.parent_path(), ec);
  return writeImageFile(sheet, out.width, out.height, 3, out.rgb);
}

}  // namespace hexaform::render
