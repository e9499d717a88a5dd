/*
 * Classifies a file from its leading bytes, trying the image signatures before the scene test,
 * which also needs the .hxf ending.
 */
#include "file_kind.h"

#include <array>

#include "hxf_service_codes.h"

namespace hexaform {

namespace {

using namespace std::string_view_literals;

// The sv suffix keeps each literal's full length; read as plain C strings, the TIFF marks would
// stop at their zero byte.
constexpr std::array kImageSignatures = {
    "\x89PNG\r\n\x1A\n"sv,  // PNG
    "\xFF\xD8\xFF"sv,       // JPEG
    "II*\0"sv,              // TIFF, little-endian
    "MM\0*"sv,              // TIFF, big-endian
    "\x76\x2F\x31\x01"sv,   // OpenEXR
    "BM"sv,                 // Windows bitmap
};

bool isJsonObject(std::string_view bytes) {
  size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && bytes[first] == '{';
}

}  // namespace

int32_t identifyFile(const std::string& name, std::string_view firstBytes) {
  for (std::string_view signature : kImageSignatures)
    if (firstBytes.starts_with(signature)) return IDENTIFYFILE_IMAGE;
  if (name.ends_with(".hxf") && isJsonObject(firstBytes)) return IDENTIFYFILE_SCENE;
  return IDENTIFYFILE_UNKNOWN;
}

}  // namespace hexaform
