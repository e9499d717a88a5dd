/*
 * Keeps the one table of image formats and answers lookups in it by code, render code or
 * extension. The lookups share a linear search that returns a pointer into the table, or null.
 * looksLike goes the other way: given a table row, it tests a file's first bytes, or its extension
 * when the row has no magic.
 */
#include "image_formats.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace hexaform::codec {

const std::vector<ImageFormat>& imageFormats() {
  // Built on the first call and constant afterwards, so pointers to its rows stay valid while the
  // program runs.
  static const std::vector<ImageFormat> formats = {
      {1100, 1, "TIFF", Format::Tiff, ".tif", ".tiff", true, false, 0, {'I', 'I', 42, 0}},
      {1101, 0, "Targa", Format::Targa, ".tga", nullptr, true, false, 0, {}},
      {1102, 0, "BMP", Format::Bmp, ".bmp", nullptr, false, false, 0, {'B', 'M'}},
      {1104, 4, "JPEG", Format::Jpeg, ".jpg", ".jpeg", false, false, 65500, {0xFF, 0xD8, 0xFF}},
      {1105, 2, "PNG", Format::Png, ".png", nullptr, true, false, 0, {0x89, 'P', 'N', 'G'}},
      {1106, 3, "OpenEXR", Format::Exr, ".exr", nullptr, true, true, 0, {0x76, 0x2F, 0x31, 0x01}},
      {1107, 0, "Radiance HDR", Format::Hdr, ".hdr", nullptr, false, true, 0, {'#', '?'}},
  };
  return formats;
}

namespace {
// The first matching row wins, so table order decides between rows that share a value.
template <class Matches>
const ImageFormat* findFormat(Matches matches) {
  const auto& all = imageFormats();
  const auto found = std::find_if(all.begin(), all.end(), matches);
  return found == all.end() ? nullptr : &*found;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, which a plain char can hold for bytes above
  // 127.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

const ImageFormat* formatByCode(int32_t code) {
  return findFormat([code](const ImageFormat& f) { return f.code == code; });
}

const ImageFormat* formatByRenderCode(int32_t renderCode) {
  // 0 marks rows that renders are not written in; without this test it would match Targa, the
  // first such row.
  if (renderCode == 0) return nullptr;
  return findFormat([renderCode](const ImageFormat& f) { return f.renderCode == renderCode; });
}

const ImageFormat* formatOfExtension(std::string_view extension) {
  // ".TIFF" is lowered to ".tiff" and found through the alias; "tiff" without its dot finds
  // nothing.
  const std::string e = lowered(extension);
  return findFormat(
      [&e](const ImageFormat& f) { return e == f.extension || (f.alias && e == f.alias); });
}

std::string lowerExtension(std::string_view path) {
  return lowered(std::filesystem::path(path).extension().string());
}

bool looksLike(const ImageFormat& format, std::span<const uint8_t> probe, const std::string& path) {
  if (format.magic.empty()) return lowerExtension(path) == format.extension;
  // Big-endian TIFF starts differently from the little-endian form in the table.
  static const std::vector<uint8_t> tiffBigEndian = {'M', 'M', 0, 42};
  // The size test comes first, so a probe shorter than the magic is a mismatch and is not read
  // past its end.
  auto startsWith = [&](const std::vector<uint8_t>& magic) {
    return probe.size() >= magic.size() && std::equal(magic.begin(), magic.end(), probe.begin());
  };
  return startsWith(format.magic) || (format.codec == Format::Tiff && startsWith(tiffBigEndian));
}

}  // namespace hexaform::codec
