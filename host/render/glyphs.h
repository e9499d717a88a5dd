// Short texts drawn into pictures (camera numbers under contact-sheet views, view numbers of the
// calibration pattern, the texts of user areas): digits, letters (small ones drawn as capitals)
// and common signs in a 5 x 7 cell.
#pragma once

#include <functional>
#include <string_view>

namespace hexaform::render {

constexpr int kGlyphWidth = 5, kGlyphHeight = 7;

// The width in pixels of `text` drawn at `scale` pixels per cell dot, one dot between glyphs.
int textWidth(std::string_view text, int scale);

// The height in pixels of a line of text drawn at `scale`.
int textHeight(int scale);

// Calls plot(x, y) for every pixel of `text` with its top left corner at (x, y); characters
// without a glyph leave a gap.
void drawText(std::string_view text, int x, int y, int scale,
              const std::function<void(int, int)>& plot);

}  // namespace hexaform::render
