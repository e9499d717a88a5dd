// Host paths: the operations of a file name on its text. They work on the text as given
// (a relative path stays relative); only equality asks where the path leads from the current
// directory, as every use of a path does.
#pragma once

#include <string>

namespace hexaform {

// The path without its last component ("" for a bare name).
std::string directoryOf(const std::string& path);
// The last component alone.
std::string fileOf(const std::string& path);
// Removes the last extension of the last component ("a.tar.gz" -> "a.tar").
std::string clearSuffix(const std::string& path);
// Removes every extension of the last component ("a.tar.gz" -> "a").
std::string clearSuffixComplete(const std::string& path);
// Replaces (or adds) the last extension; suffix is given with or without its dot.
std::string setSuffix(const std::string& path, const std::string& suffix);
// Whether the last extension is suffix, ignoring case.
bool hasSuffix(const std::string& path, const std::string& suffix);
std::string withDirectory(const std::string& path, const std::string& directory);
std::string withFile(const std::string& path, const std::string& file);
// Appends tail as further components, also when tail starts at a root.
std::string appendPath(const std::string& path, const std::string& tail);
// Whether both lead to the same place from the current directory.
bool samePath(const std::string& a, const std::string& b);

}  // namespace hexaform
