// The image file formats the host knows, in one table: the code plug-ins save bitmaps with,
// the render settings' code of those renders are written in, the extensions that name each
// and how its files are encoded and recognised.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codecs.h"

namespace hexaform::codec {

struct ImageFormat {
  int32_t code;           // the format code plug-ins save bitmaps with (1100 upward)
  int32_t renderCode;     // the render settings' code (1 to 4); 0: renders are not written in it
  const char* name;       // as users see it
  Format codec;           // how its files are encoded
  const char* extension;  // its own, with the dot
  const char* alias;      // another extension that names it, or null
  bool alpha;             // keeps an alpha channel
  bool floating;          // stores floating-point components
  int32_t maxResolution;  // 0: no limit of its own
  std::vector<uint8_t> magic;  // leading bytes of its files; empty: known by extension alone
};

const std::vector<ImageFormat>& imageFormats();
// By either code column; null for a code the host does not know.
const ImageFormat* formatByCode(int32_t code);
const ImageFormat* formatByRenderCode(int32_t renderCode);
// The format an extension ("png", any case, with its dot) or its alias names; null for none.
const ImageFormat* formatOfExtension(std::string_view extension);
// The extension of `path`, in lower case, with its dot; empty when it has none.
std::string lowerExtension(std::string_view path);
// Whether a file whose first bytes are `probe` is of `format` (by its name where the format
// has no leading bytes of its own).
bool looksLike(const ImageFormat& format, std::span<const uint8_t> probe, const std::string& path);

}  // namespace hexaform::codec
