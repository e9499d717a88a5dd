// Scene files as the user opens and saves them: the active document read from or written to
// the native format.
#pragma once

#include <filesystem>
#include <string>

namespace hexaform {

class Host;

// Opens the file as the active document; what went wrong, or an empty string.
std::string openSceneFile(Host& host, const std::filesystem::path& file);
// Writes the active document (its render settings taken back from the plug-ins first); what
// went wrong, or an empty string.
std::string saveActiveDocument(Host& host, const std::filesystem::path& file);

}  // namespace hexaform
