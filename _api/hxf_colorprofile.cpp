/*
 * Wraps the host's colour profiles and the conversions between them, sending each call to the
 * bitmap table with the object pointer cast to the host's handle type. A profile is allocated or
 * taken from the host's defaults, can be loaded from a file or memory, and is then queried,
 * written out or given to a converter. PrepareTransform fixes both profiles and colour modes;
 * Convert receives only buffers, a count and skips, so it relies on that earlier call.
 */
#include "hxf_colorprofile.h"

#include "hxf_os.h"

namespace {
HxfColorProfile* H(ColorProfile* p) { return reinterpret_cast<HxfColorProfile*>(p); }
const HxfColorProfile* H(const ColorProfile* p) {
  return reinterpret_cast<const HxfColorProfile*>(p);
}
ColorProfile* P(HxfColorProfile* p) { return reinterpret_cast<ColorProfile*>(p); }
const ColorProfile* P(const HxfColorProfile* p) { return reinterpret_cast<const ColorProfile*>(p); }
HxfColorConvert* H(ColorProfileConvert* c) { return reinterpret_cast<HxfColorConvert*>(c); }
const HxfColorConvert* H(const ColorProfileConvert* c) {
  return reinterpret_cast<const HxfColorConvert*>(c);
}
}  // namespace

ColorProfile* ColorProfile::Alloc() { return P(t_HXFOS->bitmap->ProfileAlloc()); }
void ColorProfile::Free(ColorProfile*& profile) {
  t_HXFOS->bitmap->ProfileFree(H(profile));
  profile = nullptr;
}
// The four defaults differ only in the code passed on. Their const result cannot be given to Free
// or to the Open functions, which take a mutable profile.
const ColorProfile* ColorProfile::GetDefaultSRGB() {
  return P(t_HXFOS->bitmap->ProfileDefault(COLORPROFILE_SRGB));
}
const ColorProfile* ColorProfile::GetDefaultLinearRGB() {
  return P(t_HXFOS->bitmap->ProfileDefault(COLORPROFILE_LINEAR_RGB));
}
const ColorProfile* ColorProfile::GetDefaultSGray() {
  return P(t_HXFOS->bitmap->ProfileDefault(COLORPROFILE_SGRAY));
}
const ColorProfile* ColorProfile::GetDefaultLinearGray() {
  return P(t_HXFOS->bitmap->ProfileDefault(COLORPROFILE_LINEAR_GRAY));
}
ColorProfile* ColorProfile::CreateDefaultWindow(void* window) {
  return P(t_HXFOS->bitmap->ProfileCreateDefaultWindow(window));
}

// Works between two existing handles and does not rebind either, so each allocated profile still
// needs its own Free.
ColorProfile& ColorProfile::operator=(const ColorProfile& other) {
  t_HXFOS->bitmap->ProfileCopy(H(this), H(&other));
  return *this;
}
Bool ColorProfile::operator==(const ColorProfile& other) const {
  return t_HXFOS->bitmap->ProfileEqual(H(this), H(&other));
}

Bool ColorProfile::OpenProfileFromFile(const Filename& name) {
  return t_HXFOS->bitmap->ProfileOpenFromFile(H(this), name.Store());
}
Bool ColorProfile::OpenProfileFromMemory(const void* mem, int64 size) {
  return t_HXFOS->bitmap->ProfileOpenFromMemory(H(this), mem, size);
}
// The references become pointers, so the host writes straight into the caller's two variables.
Bool ColorProfile::WriteProfileToMemory(void*& mem, int64& size) const {
  return t_HXFOS->bitmap->ProfileWriteToMemory(H(this), &mem, &size);
}
Bool ColorProfile::WriteProfileToFile(const Filename& name) const {
  return t_HXFOS->bitmap->ProfileWriteToFile(H(this), name.Store());
}
String ColorProfile::GetInfo(int32 which) const {
  String result;
  t_HXFOS->bitmap->ProfileGetInfo(H(this), which, result.Store());
  return result;
}
Bool ColorProfile::HasProfile() const { return t_HXFOS->bitmap->ProfileHasProfile(H(this)); }
Bool ColorProfile::CheckColorMode(int32 colormode) const {
  return t_HXFOS->bitmap->ProfileCheckColorMode(H(this), colormode);
}
Bool ColorProfile::IsMonitorProfileMode() const {
  return t_HXFOS->bitmap->ProfileIsMonitorMode(H(this));
}
Bool ColorProfile::SetMonitorProfileMode(Bool on) {
  return t_HXFOS->bitmap->ProfileSetMonitorMode(H(this), on);
}

ColorProfileConvert* ColorProfileConvert::Alloc() {
  return reinterpret_cast<ColorProfileConvert*>(t_HXFOS->bitmap->ConvertAlloc());
}
void ColorProfileConvert::Free(ColorProfileConvert*& convert) {
  t_HXFOS->bitmap->ConvertFree(H(convert));
  convert = nullptr;
}
Bool ColorProfileConvert::PrepareTransform(int32 srcColorMode, const ColorProfile* srcProfile,
                                           int32 dstColorMode, const ColorProfile* dstProfile,
                                           Bool bgr) {
  return t_HXFOS->bitmap->ConvertPrepare(H(this), srcColorMode, H(srcProfile), dstColorMode,
                                         H(dstProfile), bgr);
}
// With 3-byte pixels and skipIn 1, the source advances 4 bytes per pixel, so a count of 10 spans
// 40 bytes. No buffer length is passed, so both buffers must cover count pixels.
void ColorProfileConvert::Convert(const UChar* src, UChar* dst, int32 count, int32 skipIn,
                                  int32 skipOut) const {
  t_HXFOS->bitmap->Convert(H(this), src, dst, count, skipIn, skipOut);
}
