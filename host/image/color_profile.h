// Colour profiles: the host knows sRGB and linear transfer for RGB and grey, and keeps other
// ICC profiles as their bytes. Conversions apply the transfer functions and RGB/grey changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hexaform {

class ColorProfile {
 public:
  enum class Space { none, rgb, gray };
  enum class Transfer { srgb, linear, icc };

  static const ColorProfile& builtIn(int32_t which);  // COLORPROFILE_*, null for others
  static const ColorProfile* findBuiltIn(int32_t which);

  bool hasProfile() const { return space_ != Space::none; }
  Space space() const { return space_; }
  Transfer transfer() const { return transfer_; }
  const std::string& description() const { return description_; }
  bool checkColorMode(int32_t colormode) const;
  bool monitorMode() const { return monitor_; }
  void setMonitorMode(bool on) { monitor_ = on; }

  // An ICC profile as bytes; false (and unchanged) when they are not one.
  bool openFromMemory(const uint8_t* data, size_t size);
  bool openFromFile(const std::string& path);
  // The ICC bytes: the original ones, or a header of the host's own for its defaults.
  std::vector<uint8_t> bytes() const;
  bool writeToFile(const std::string& path) const;

  bool operator==(const ColorProfile& o) const;

 private:
  Space space_ = Space::none;
  Transfer transfer_ = Transfer::srgb;
  std::string description_;
  std::vector<uint8_t> icc_;
  bool monitor_ = false;
};

// Converts 8-bit pixels from one colour mode and profile to another.
class ColorConvert {
 public:
  bool prepare(int32_t srcMode, const ColorProfile* src, int32_t dstMode, const ColorProfile* dst,
               bool bgr);
  void convert(const uint8_t* src, uint8_t* dst, int32_t count, int32_t skipIn,
               int32_t skipOut) const;
  bool prepared() const { return prepared_; }

 private:
  bool prepared_ = false;
  int32_t srcComponents_ = 3, dstComponents_ = 3;
  bool bgr_ = false;
  uint8_t table_[256];  // transfer of one component from source to destination
};

}  // namespace hexaform
