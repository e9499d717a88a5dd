/*
 * Compares device and inode numbers when both paths can be examined, and resolved paths otherwise.
 */
#include "same_file.h"

#include <sys/stat.h>

namespace hexaform::disk {

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat sa {
  }, sb{};
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  std::error_code ea, eb;
  // The weak form accepts a path whose last parts do not exist yet.
  const std::filesystem::path ra = std::filesystem::weakly_canonical(a, ea),
                              rb = std::filesystem::weakly_canonical(b, eb);
  return !ea && !eb && ra == rb;
}

}  // namespace hexaform::disk
