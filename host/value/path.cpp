/*
 * Edits paths as text through std::filesystem, after dropping trailing slashes so that a folder
 * and its name with a slash give the same result. The functions that combine paths all go through
 * joined(), which handles empty parts and rooted tails. None of them needs the file to exist.
 */
#include "path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace hexaform {

namespace fs = std::filesystem;

namespace {

// The path without trailing separators, so that "dir/" names the folder "dir".
fs::path trimmed(const std::string& path) {
  // The size test in the loop keeps the root "/" from being emptied.
  std::string text = path;
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return fs::path(text);
}

std::string withoutDot(const std::string& suffix) {
  return !suffix.empty() && suffix.front() == '.' ? suffix.substr(1) : suffix;
}

std::string lower(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for negative char values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

std::string joined(const fs::path& directory, const fs::path& tail) {
  // An empty directory leaves the tail as it is, including its root.
  if (directory.empty()) return tail.string();
  // Appending an empty path would add a trailing separator.
  if (tail.empty()) return directory.string();
  // The / operator discards its left side when the right side is absolute; relative_path() drops
  // the root, so "/a" and "/b" give "/a/b".
  return (directory / tail.relative_path()).string();
}

}  // namespace

std::string directoryOf(const std::string& path) { return trimmed(path).parent_path().string(); }

std::string fileOf(const std::string& path) { return trimmed(path).filename().string(); }

std::string clearSuffix(const std::string& path) {
  fs::path p = trimmed(path);
  return p.replace_extension().string();
}

std::string clearSuffixComplete(const std::string& path) {
  // Each pass strips one extension. A name such as ".profile" has none for std::filesystem, so it
  // survives.
  fs::path p = trimmed(path);
  while (p.has_extension()) p.replace_extension();
  return p.string();
}

std::string setSuffix(const std::string& path, const std::string& suffix) {
  fs::path p = trimmed(path);
  // An empty path or the root has no name to carry a suffix and is returned unchanged.
  if (!p.has_filename()) return path;
  std::string bare = withoutDot(suffix);
  // An empty suffix, or a lone dot, removes the extension: "a.tar.gz" becomes "a.tar".
  return p.replace_extension(bare.empty() ? fs::path() : fs::path("." + bare)).string();
}

bool hasSuffix(const std::string& path, const std::string& suffix) {
  std::string extension = trimmed(path).extension().string();
  return !extension.empty() && lower(extension.substr(1)) == lower(withoutDot(suffix));
}

std::string withDirectory(const std::string& path, const std::string& directory) {
  return joined(trimmed(directory), fileOf(path));
}

std::string withFile(const std::string& path, const std::string& file) {
  return joined(directoryOf(path), trimmed(file));
}

std::string appendPath(const std::string& path, const std::string& tail) {
  return joined(trimmed(path), trimmed(tail));
}

bool samePath(const std::string& a, const std::string& b) {
  // An empty path equals only another empty one and is not taken for the current directory.
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  std::error_code ec;
  // Normalising resolves "." and ".." in the text alone, without following symbolic links.
  fs::path pa = fs::absolute(trimmed(a), ec).lexically_normal();
  fs::path pb = fs::absolute(trimmed(b), ec).lexically_normal();
  // Normalising "dir/sub/.." leaves "dir/", so the trailing slash has to go once more.
  return trimmed(pa.string()) == trimmed(pb.string());
}

}  // namespace hexaform
