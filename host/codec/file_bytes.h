// Image files as whole byte strings, read at once through disk::readWholeFile and bounded like
// every file the host reads whole. They are written with disk::replaceFile, so that a file under
// its final name is always complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "raster.h"

namespace hexaform::codec {

// No image file is read that is larger than the largest picture a decoder gives.
inline constexpr std::size_t kMaxImageFileBytes = std::size_t(kMaxDecodedBytes);

// The bytes of a file, or why there are none.
struct FileBytes {
  std::string bytes;
  std::string error;  // "cannot read PATH: REASON"; empty when read
  explicit operator bool() const { return error.empty(); }
  std::span<const std::uint8_t> view() const {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  }
};

FileBytes readFileBytes(const std::filesystem::path& path);

}  // namespace hexaform::codec
