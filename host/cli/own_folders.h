// What the build lays out beside the program: its plug-in folders and its panel descriptions.
#pragma once

#include <filesystem>

namespace hexaform::cli {

// NAME in the folder above the one the program lies in (plugins/, panels/); empty when the
// program's own file cannot be found.
std::filesystem::path besideProgram(const char* name);

}  // namespace hexaform::cli
