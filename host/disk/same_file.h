// Whether two names reach one file, so that a program never writes over what it reads.
#pragma once

#include <filesystem>

namespace hexaform::disk {

// The same file when both exist (through links, other spellings, hard links), otherwise the
// same path once resolved.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace hexaform::disk
