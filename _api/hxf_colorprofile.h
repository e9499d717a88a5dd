// Colour profiles and conversions between them.
#ifndef HXF_COLORPROFILE_H
#define HXF_COLORPROFILE_H

#include "hxf_filename.h"
#include "hxf_string.h"

enum { COLORPROFILEINFO_DESCRIPTION = 0, COLORPROFILEINFO_NAME = 1 };

class ColorProfile {
 public:
  static ColorProfile* Alloc();
  static void Free(ColorProfile*& profile);
  // The host's own profiles; never freed.
  static const ColorProfile* GetDefaultSRGB();
  static const ColorProfile* GetDefaultLinearRGB();
  static const ColorProfile* GetDefaultSGray();
  static const ColorProfile* GetDefaultLinearGray();
  static ColorProfile* CreateDefaultWindow(void* window);

  ColorProfile& operator=(const ColorProfile& other);
  Bool operator==(const ColorProfile& other) const;
  Bool operator!=(const ColorProfile& other) const { return !(*this == other); }

  Bool OpenProfileFromFile(const Filename& name);
  Bool OpenProfileFromMemory(const void* mem, int64 size);
  // The host allocates mem; the caller frees it with GeFree.
  Bool WriteProfileToMemory(void*& mem, int64& size) const;
  Bool WriteProfileToFile(const Filename& name) const;
  String GetInfo(int32 which) const;
  Bool HasProfile() const;
  Bool CheckColorMode(int32 colormode) const;
  Bool IsMonitorProfileMode() const;
  Bool SetMonitorProfileMode(Bool on);

  ColorProfile() = delete;
  ColorProfile(const ColorProfile&) = delete;
};

class ColorProfileConvert {
 public:
  static ColorProfileConvert* Alloc();
  static void Free(ColorProfileConvert*& convert);

  Bool PrepareTransform(int32 srcColorMode, const ColorProfile* srcProfile, int32 dstColorMode,
                        const ColorProfile* dstProfile, Bool bgr);
  // count pixels; skipIn and skipOut are bytes to step over after each pixel.
  void Convert(const UChar* src, UChar* dst, int32 count, int32 skipIn, int32 skipOut) const;

  ColorProfileConvert() = delete;
  ColorProfileConvert(const ColorProfileConvert&) = delete;
};

#endif
