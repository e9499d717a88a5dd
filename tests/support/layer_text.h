// What the layer's strings and paths hold, as 8-bit text the tests compare.
#pragma once

#include <string>

#include "hxf_filename.h"
#include "hxf_string.h"

// The 8-bit form of a String or a path.
inline std::string Text(const String& s) {
  std::string out(size_t(s.GetTextLength()) + 1, '\0');
  s.GetText(out.data(), int32(out.size()));
  out.resize(size_t(s.GetTextLength()));
  return out;
}
inline std::string Text(const Filename& f) { return Text(f.GetString()); }
