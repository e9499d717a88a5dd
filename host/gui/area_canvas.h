// What a user area draws on: its pixels, with the pen, text colours and clipping its drawing
// operations use. Coordinates are the area's own, corners of rectangles inclusive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "../image/bitmap.h"

namespace hexaform::gui {

class AreaCanvas {
 public:
  AreaCanvas();
  // A new size keeps what was drawn where it still fits; new parts are the background.
  void resize(int32_t w, int32_t h, Rgb background);
  int32_t width() const { return pixels_.width(); }
  int32_t height() const { return pixels_.height(); }
  Rgb at(int32_t x, int32_t y) const { return pixels_.pixel(x, y); }
  const Bitmap& pixels() const { return pixels_; }

  void setPen(Rgb pen) { pen_ = pen; }
  // A text background of nothing leaves what is under the text.
  void setTextColors(Rgb fg, std::optional<Rgb> bg);
  void fill(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // A frame of one pixel in the pen's colour; type 0 draws none.
  void border(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // The text with its top left corner at (x, y).
  void text(const std::string& text, int32_t x, int32_t y);
  int32_t textWidth(const std::string& text) const;
  int32_t fontHeight() const;
  // The part (wx, wy, ww, wh) of `source` scaled into (x, y, w, h).
  void bitmap(const Bitmap& source, int32_t wx, int32_t wy, int32_t ww, int32_t wh, int32_t x,
              int32_t y, int32_t w, int32_t h);
  // Moves the part (x, y, w, h) by (xdiff, ydiff), within the area.
  void scroll(int32_t xdiff, int32_t ydiff, int32_t x, int32_t y, int32_t w, int32_t h);
  void setClip(int32_t x, int32_t y, int32_t w, int32_t h);
  void clearClip();

 private:
  void plot(int32_t x, int32_t y, Rgb c);
  bool inClip(int32_t x, int32_t y) const;

  Bitmap pixels_;
  Rgb pen_;
  Rgb textFg_{255, 255, 255};
  std::optional<Rgb> textBg_;
  struct Clip {
    int32_t x, y, w, h;
  };
  std::optional<Clip> clip_;
};

}  // namespace hexaform::gui
