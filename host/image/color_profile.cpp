/*
 * Reads, keeps and writes colour profiles and converts 8-bit pixels between gray, RGB and ARGB. A
 * profile is either one of four built-in ones, defined by its space and transfer alone, or a
 * foreign ICC profile kept as raw bytes; openFromMemory decides which, and bytes turns both back
 * into a block that openFromMemory accepts. ColorConvert does nothing until prepare has succeeded:
 * it folds both transfer curves into one 256-entry table, so that convert only looks components up
 * and reorders them. Colour primaries and white points take no part in a conversion.
 */
#include "color_profile.h"

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "hxf_service_codes.h"

namespace hexaform {

namespace {
constexpr size_t kHeader = 128;
// The header and an empty tag table.
constexpr size_t kOwnSize = kHeader + 4;
// The host's own profiles carry this creator and their transfer in the byte after it.
constexpr char kCreator[4] = {'h', 'x', 'f', 'a'};

// ICC numbers are big-endian; shifting byte by byte gives the same value on any host.
uint32_t readBig(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
void writeBig(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (24 - 8 * i));
}

// The sRGB curve is a straight line near black and a power above it: 0.5 becomes about 0.214.
double toLinear(double v, ColorProfile::Transfer t) {
  if (t == ColorProfile::Transfer::linear) return v;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double fromLinear(double v, ColorProfile::Transfer t) {
  if (t == ColorProfile::Transfer::linear) return v;
  return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
}

// Zero stands for a mode that cannot be converted, and prepare refuses it.
int32_t componentsOf(int32_t mode) {
  switch (mode) {
    case COLORMODE_GRAY:
      return 1;
    case COLORMODE_RGB:
      return 3;
    case COLORMODE_ARGB:
      return 4;
    default:
      return 0;
  }
}

// The transfer used for conversion; foreign ICC curves are taken as sRGB.
ColorProfile::Transfer curveOf(const ColorProfile* p) {
  return p && p->transfer() == ColorProfile::Transfer::linear ? ColorProfile::Transfer::linear
                                                              : ColorProfile::Transfer::srgb;
}
}  // namespace

// The index is the COLORPROFILE code itself, so the order of the table must follow the codes. The
// array is built on the first call and lives until the program ends, so the pointers stay valid.
const ColorProfile* ColorProfile::findBuiltIn(int32_t which) {
  static const std::array<ColorProfile, 4> profiles = [] {
    std::array<ColorProfile, 4> p;
    const struct {
      Space space;
      Transfer transfer;
      const char* name;
    } kinds[4] = {{Space::rgb, Transfer::srgb, "sRGB"},
                  {Space::rgb, Transfer::linear, "Linear RGB"},
                  {Space::gray, Transfer::srgb, "sGray"},
                  {Space::gray, Transfer::linear, "Linear Gray"}};
    for (int i = 0; i < 4; ++i) {
      p[i].space_ = kinds[i].space;
      p[i].transfer_ = kinds[i].transfer;
      p[i].description_ = kinds[i].name;
    }
    return p;
  }();
  return which >= COLORPROFILE_SRGB && which <= COLORPROFILE_LINEAR_GRAY ? &profiles[which]
                                                                         : nullptr;
}

// The pointer is dereferenced unchecked: which must be one of the four codes.
const ColorProfile& ColorProfile::builtIn(int32_t which) { return *findBuiltIn(which); }

bool ColorProfile::checkColorMode(int32_t colormode) const {
  // A profile without a space restricts nothing and accepts every mode.
  if (space_ == Space::none) return true;
  if (space_ == Space::gray) return colormode == COLORMODE_GRAY;
  return colormode == COLORMODE_RGB || colormode == COLORMODE_ARGB;
}

bool ColorProfile::openFromMemory(const uint8_t* data, size_t size) {
  // The size test comes first because the fixed offsets below reach up to byte 84.
  if (!data || size < kHeader || std::memcmp(data + 36, "acsp", 4) != 0) return false;
  // The first field is the profile's own length; the buffer may be longer, and the surplus is not
  // kept.
  if (readBig(data) > size) return false;
  Space space;
  if (std::memcmp(data + 16, "RGB ", 4) == 0)
    space = Space::rgb;
  else if (std::memcmp(data + 16, "GRAY", 4) == 0)
    space = Space::gray;
  else
    return false;
  // Every rejection lies above this line, which is what leaves the profile unchanged on false.
  space_ = space;
  icc_.clear();
  if (std::memcmp(data + 80, kCreator, 4) == 0 && data[84] <= uint8_t(Transfer::linear)) {
    // One of the host's own: it is the built-in profile again.
    transfer_ = Transfer(data[84]);
    // Gray with linear transfer gives 2 + 1 = 3, the last entry of the built-in table.
    const int32_t which = (space == Space::gray ? 2 : 0) + (transfer_ == Transfer::linear);
    description_ = builtIn(which).description_;
  } else {
    transfer_ = Transfer::icc;
    icc_.assign(data, data + readBig(data));
    description_ = space == Space::rgb ? "ICC profile (RGB)" : "ICC profile (Gray)";
  }
  return true;
}

bool ColorProfile::openFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return openFromMemory(data.data(), data.size());
}

std::vector<uint8_t> ColorProfile::bytes() const {
  // Without a profile icc_ is empty too, so the result is an empty vector.
  if (!icc_.empty() || space_ == Space::none) return icc_;
  std::vector<uint8_t> header(kOwnSize, 0);
  writeBig(header.data(), uint32_t(kOwnSize));
  header[8] = 0x02;  // version 2.1
  header[9] = 0x10;
  std::memcpy(&header[12], "mntr", 4);
  std::memcpy(&header[16], space_ == Space::rgb ? "RGB " : "GRAY", 4);
  std::memcpy(&header[20], "XYZ ", 4);
  std::memcpy(&header[36], "acsp", 4);
  // The D50 illuminant of the connection space.
  writeBig(&header[68], 0x0000F6D6);
  // Fixed point with 16 fraction bits: 0x00010000 is 1.0 and 0x0000D32D about 0.8249.
  writeBig(&header[72], 0x00010000);
  writeBig(&header[76], 0x0000D32D);
  std::memcpy(&header[80], kCreator, 4);
  header[84] = uint8_t(transfer_);
  return header;
}

bool ColorProfile::writeToFile(const std::string& path) const {
  if (!hasProfile()) return false;
  std::vector<uint8_t> data = bytes();
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  // Flushing here brings a late write error into the result; a failed open also ends as false.
  return bool(out.flush());
}

bool ColorProfile::operator==(const ColorProfile& o) const {
  return space_ == o.space_ && transfer_ == o.transfer_ && icc_ == o.icc_;
}

bool ColorConvert::prepare(int32_t srcMode, const ColorProfile* src, int32_t dstMode,
                           const ColorProfile* dst, bool bgr) {
  // Cleared first, so that a failed call cannot leave convert running with an old table and new
  // component counts.
  prepared_ = false;
  srcComponents_ = componentsOf(srcMode);
  dstComponents_ = componentsOf(dstMode);
  if (!srcComponents_ || !dstComponents_) return false;
  if ((src && !src->checkColorMode(srcMode)) || (dst && !dst->checkColorMode(dstMode)))
    return false;
  const ColorProfile::Transfer from = curveOf(src), to = curveOf(dst);
  // From sRGB to linear, entry 128 becomes 55; with equal transfers each entry maps to itself.
  for (int i = 0; i < 256; ++i)
    table_[i] = uint8_t(std::lround(fromLinear(toLinear(i / 255.0, from), to) * 255.0));
  bgr_ = bgr;
  prepared_ = true;
  return true;
}

void ColorConvert::convert(const uint8_t* src, uint8_t* dst, int32_t count, int32_t skipIn,
                           int32_t skipOut) const {
  if (!prepared_ || !src || !dst) return;
  // The flag swaps red and blue on both sides, so BGR input gives BGR output.
  const int r = bgr_ ? 2 : 0, b = bgr_ ? 0 : 2;
  for (int32_t i = 0; i < count; ++i) {
    uint8_t alpha = 255;
    const uint8_t* in = src;
    // Alpha comes first in a pixel and bypasses the table, as it has no transfer curve.
    if (srcComponents_ == 4) alpha = *in++;
    uint8_t rgb[3];
    if (srcComponents_ == 1) {
      rgb[0] = rgb[1] = rgb[2] = table_[in[0]];
    } else {
      rgb[0] = table_[in[r]];
      rgb[1] = table_[in[1]];
      rgb[2] = table_[in[b]];
    }
    uint8_t* out = dst;
    if (dstComponents_ == 4) *out++ = alpha;
    if (dstComponents_ == 1) {
      // The weights add up to 10000 and 5000 rounds to nearest: pure red 255 gives 54, white stays
      // 255.
      out[0] = uint8_t((2126 * rgb[0] + 7152 * rgb[1] + 722 * rgb[2] + 5000) / 10000);
    } else {
      out[r] = rgb[0];
      out[1] = rgb[1];
      out[b] = rgb[2];
    }
    // The skips are extra bytes after each pixel, not after each row.
    src += srcComponents_ + skipIn;
    dst += dstComponents_ + skipOut;
  }
}

}  // namespace hexaform
