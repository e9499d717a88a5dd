// Image files as whole byte strings: read at once, and replaced at once so that a file under its
// final name is always complete (a kill, a full disk or a second writer leave the earlier file or
// the new one, never a part).
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "raster.h"

namespace hexaform::codec {

// The bytes of a file; none when it cannot be read.
std::optional<Bytes> readFileBytes(const std::filesystem::path& path);

// Writes `bytes` to a new file of a unique name in the folder of `path`, checks every write and
// the close, then renames it onto `path`. On failure the new file is removed and `path` is as it
// was. Returns an empty string, or what went wrong, naming the file.
std::string replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace hexaform::codec
