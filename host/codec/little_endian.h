// Little-endian fields of the simple formats' headers (Targa, BMP).
#pragma once

#include <cstdint>
#include <span>

#include "raster.h"

namespace hexaform::codec {

// Keeps the low 16 bits of `v`, low byte first, and drops the rest: 0x1234 is stored as 34 12.
inline void put16(Bytes& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}

inline void put32(Bytes& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// The caller must have checked that `at + 1` lies inside `b`.
inline std::uint32_t get16(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8;
}

inline std::uint32_t get32(std::span<const std::uint8_t> b, std::size_t at) {
  return get16(b, at) | get16(b, at + 2) << 16;
}

}  // namespace hexaform::codec
