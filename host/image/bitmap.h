// Host bitmaps: 8-bit components, colour as RGB (depth 24 and 32) or as palette indices
// (depth 8), alpha channels of their own, layers for multipass bitmaps and named properties.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "../value/container.h"
#include "color_profile.h"

namespace hexaform {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
// Components as plug-ins give them, clamped to 0..255.
inline Rgb rgbOf(int32_t r, int32_t g, int32_t b) {
  auto c = [](int32_t v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
  return {c(r), c(g), c(b)};
}

class Bitmap {
 public:
  Bitmap();
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  // Allocates w x h pixels, cleared to black; an IMAGERESULT. Depth 32 brings an internal
  // alpha channel.
  int32_t init(int32_t w, int32_t h, int32_t depth);
  // Releases every pixel, channel and layer: the bitmap is 0 x 0 again.
  void flush();

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  int32_t depth() const { return depth_; }
  int32_t colorMode() const;
  bool contains(int32_t x, int32_t y) const;

  Rgb pixel(int32_t x, int32_t y) const;
  void setPixel(int32_t x, int32_t y, Rgb c);
  // For depth 8: the palette index of a pixel, and the palette.
  uint8_t index(int32_t x, int32_t y) const;
  void setPaletteEntry(int32_t i, Rgb c);
  // Fills the rectangle from (x1, y1) to (x2, y2), both corners inside, clipped to the bitmap.
  void clear(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Rgb c);

  std::unique_ptr<Bitmap> clonePart(int32_t x, int32_t y, int32_t w, int32_t h) const;
  std::unique_ptr<Bitmap> clone() const { return clonePart(0, 0, width_, height_); }
  // dst becomes a copy of the area (x, y, w, h), channels included; false when it lies outside.
  bool copyPartTo(Bitmap& dst, int32_t x, int32_t y, int32_t w, int32_t h) const;

  // Alpha channels: 8-bit bitmaps of the same size, owned here; the first may be internal.
  Bitmap* addChannel(bool internal, bool straight);
  bool removeChannel(const Bitmap* channel);
  Bitmap* internalChannel();
  int32_t channelCount() const { return int32_t(channels_.size()); }
  Bitmap* channel(int32_t i);
  const Bitmap* channel(int32_t i) const;
  uint8_t alpha(int32_t x, int32_t y) const;  // of the internal channel; 255 without one
  bool hasGrayPalette() const;
  bool hasAlpha() const { return internal_; }
  // Channels and layers belong to their bitmap and go with it.
  bool isPart() const { return part_; }

  // Layers of a multipass bitmap, each of a kind.
  void makeMultipass() { multipass_ = true; }
  bool isMultipass() const { return multipass_; }
  Bitmap* addLayer(int32_t kind);
  std::vector<Bitmap*> layers(int32_t kind);
  void setTempProfile(const ColorProfile* profile);
  const ColorProfile* tempProfile() const { return tempProfile_.get(); }

  // Properties; the colour mode (1004) is read-only and follows the depth.
  bool setProperty(int32_t id, const Variant& v);
  Variant property(int32_t id) const;

  // Live bitmaps of the process: links answer only those.
  static bool isLive(const Bitmap* b, uint64_t serial);
  uint64_t serial() const { return serial_; }
  static int64_t liveCount();

 private:
  int32_t components() const { return depth_ == 8 ? 1 : 3; }
  size_t offset(int32_t x, int32_t y) const;

  int32_t width_ = 0, height_ = 0, depth_ = 0;
  std::vector<uint8_t> data_;
  std::array<Rgb, 256> palette_;
  std::vector<std::unique_ptr<Bitmap>> channels_;
  bool internal_ = false, straight_ = false;
  std::vector<std::unique_ptr<Bitmap>> layers_;
  bool multipass_ = false, part_ = false;
  int32_t layerKind_ = 0;
  std::unique_ptr<ColorProfile> tempProfile_;
  std::map<int32_t, Variant> properties_;
  uint64_t serial_;
};

// A reference to a bitmap that answers null once the bitmap is gone.
class BitmapLink {
 public:
  void set(Bitmap* b);
  Bitmap* get() const;

 private:
  Bitmap* bitmap_ = nullptr;
  uint64_t serial_ = 0;
};

}  // namespace hexaform
