// Image files as whole byte strings, read at once. They are written with disk::replaceFile, so
// that a file under its final name is always complete.
#pragma once

#include <filesystem>
#include <optional>

#include "raster.h"

namespace hexaform::codec {

// The bytes of a file; none when it cannot be read.
std::optional<Bytes> readFileBytes(const std::filesystem::path& path);

}  // namespace hexaform::codec
