// A contact sheet: the eight views of one frame side by side, four in a row, so that a person
// sees the parallax between neighbouring cameras at a glance.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hexaform::render {

// Reads the images and writes them as one sheet to `sheet` (format by extension), in the order
// given, `columns` to a row, with a thin dark gap, and "CAM n" under the n-th. Every image must
// have the size of the first. Returns an empty string, or what went wrong.
std::string writeContactSheet(const std::vector<std::filesystem::path>& images,
                              const std::filesystem::path& sheet, int columns = 4);

}  // namespace hexaform::render
