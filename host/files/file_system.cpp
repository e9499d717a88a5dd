/*
 * Answers questions about files and changes them through std::filesystem, passing an error_code so
 * that failures come back as return values. The changing calls first test the path with the small
 * helpers below, which differ in whether they follow links, and only then act. Copying and
 * renaming go through the disk layer, with move falling back to a copy and a removal. Times pass
 * through time_t into local calendar fields, and the special folders are worked out from the
 * environment on each call.
 */
#include "file_system.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "disk/whole_file.h"

namespace hexaform::files {

namespace {

bool isLink(const fs::path& path) {
  std::error_code ec;
  return fs::is_symlink(path, ec);
}

// Follows links, so a link to a folder is both isLink and isFolder; callers that must spare the
// link's target test both.
bool isFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// Looks at the entry itself, so a dangling link still occupies its name although exists() denies
// it.
bool occupied(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// A variable that is set but empty counts as unset.
fs::path environmentPath(const char* name, const fs::path& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? fs::path(value) : fallback;
}

std::time_t toTimeT(fs::file_time_type t) {
  return std::chrono::system_clock::to_time_t(fs::file_time_type::clock::to_sys(t));
}

}  // namespace

bool exists(const fs::path& path, bool asFolder) {
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return false;
  return asFolder == fs::is_directory(status);
}

// create_directory also returns false for a folder that was already there, so its result is
// ignored and isFolder decides; a plain file at the path thus gives false.
bool createFolder(const fs::path& path) {
  std::error_code ec;
  if (path.empty()) return false;
  fs::create_directory(path, ec);
  return !ec && isFolder(path);
}

bool remove(const fs::path& path, int32 flags) {
  std::error_code ec;
  if (!occupied(path)) return false;
  // A link to a folder skips this branch: it needs no flag, and only the link is removed.
  if (isFolder(path) && !isLink(path)) {
    if (!(flags & GE_FKILL_DIRECTORY)) return false;
    if (flags & GE_FKILL_RECURSIVE) return fs::remove_all(path, ec) > 0 && !ec;
  }
  // Without GE_FKILL_RECURSIVE a folder that still has content fails here, because fs::remove
  // takes only empty ones.
  return fs::remove(path, ec) && !ec;
}

bool copyFile(const fs::path& src, const fs::path& dst, int32 flags) {
  std::string reason;
  // A link to a folder may be the source, since the link itself is copied.
  if (isFolder(dst) || (isFolder(src) && !isLink(src))) return false;
  return disk::copyFile(src, dst, !(flags & GE_FCOPY_KEEP_EXISTING), reason);
}

bool rename(const fs::path& src, const fs::path& dst) {
  std::string reason;
  return occupied(src) && disk::renameNew(src, dst, reason);
}

bool move(const fs::path& src, const fs::path& dst) {
  // The qualifier is needed: argument-dependent lookup would also find std::filesystem::rename and
  // make the call ambiguous.
  if (files::rename(src, dst)) return true;
  std::error_code ec;
  // The rename may have failed because of these two conditions, and copying must not get round
  // them.
  if (!occupied(src) || occupied(dst)) return false;
  fs::copy(src, dst, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  if (ec) {
    // dst was free before the copy, so this clears only the partial copy; src is still whole.
    fs::remove_all(dst, ec);
    return false;
  }
  return fs::remove_all(src, ec) > 0 && !ec;
}

// Directory order is unspecified, so all matches are gathered and the smallest full path wins:
// a/z/n.txt comes before b/n.txt, although it lies deeper.
std::optional<fs::path> search(const fs::path& folder, const fs::path& name) {
  std::error_code ec;
  std::vector<fs::path> found;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->path().filename() == name && !it->is_directory(ec)) found.push_back(it->path());
  if (found.empty()) return std::nullopt;
  return *std::min_element(found.begin(), found.end());
}

std::optional<DiskSpace> diskSpace(const fs::path& path) {
  std::error_code ec;
  fs::space_info info = fs::space(path, ec);
  if (ec) return std::nullopt;
  return DiskSpace{info.available, info.capacity, info.free};
}

uint32_t attributes(const fs::path& path) {
  std::error_code ec;
  if (!occupied(path)) return 0;
  uint32_t bits = 0;
  // Follows links, so a link reports its target's write permission; for a dangling link ec is set
  // and the read-only bit stays clear.
  fs::perms perms = fs::status(path, ec).permissions();
  if (!ec && (perms & fs::perms::owner_write) == fs::perms::none)
    bits |= GE_FILE_ATTRIBUTE_READONLY;
  std::string name = path.filename().string();
  if (!name.empty() && name.front() == '.') bits |= GE_FILE_ATTRIBUTE_HIDDEN;
  if (isFolder(path)) bits |= GE_FILE_ATTRIBUTE_DIRECTORY;
  if (isLink(path)) bits |= GE_FILE_ATTRIBUTE_LINK;
  return bits;
}

bool setAttributes(const fs::path& path, uint32_t flags, uint32_t mask) {
  // One unsupported bit in mask refuses the whole request, before anything changes.
  if ((mask & ~uint32_t(GE_FILE_ATTRIBUTE_READONLY)) || !occupied(path)) return false;
  if (!mask) return true;
  std::error_code ec;
  // Only these two bits change: 0644 made read-only becomes 0444, and made writable again becomes
  // 0664.
  constexpr fs::perms writable = fs::perms::owner_write | fs::perms::group_write;
  fs::permissions(
      path, writable,
      flags & GE_FILE_ATTRIBUTE_READONLY ? fs::perm_options::remove : fs::perm_options::add, ec);
  return !ec;
}

FileTime localTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

FileTime toFileTime(fs::file_time_type t) { return localTime(toTimeT(t)); }

std::optional<FileTime> fileTime(const fs::path& path, int32 which) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  switch (which) {
    case GE_FILETIME_MODIFIED:
      return localTime(info.st_mtime);
    case GE_FILETIME_ACCESS:
      return localTime(info.st_atime);
    case GE_FILETIME_CREATED:
      // The file system keeps no birth time for us: the last change of the file's state is
      // the nearest there is.
      return localTime(info.st_ctime);
    default:
      return std::nullopt;
  }
}

bool setFileTime(const fs::path& path, int32 which, const FileTime& time) {
  if (which != GE_FILETIME_MODIFIED) return false;
  std::tm tm{};
  tm.tm_year = time.year - 1900;
  tm.tm_mon = time.month - 1;
  tm.tm_mday = time.day;
  tm.tm_hour = time.hour;
  tm.tm_min = time.minute;
  tm.tm_sec = time.second;
  // A negative value lets mktime work out whether daylight saving time applied on that date.
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  if (t == std::time_t(-1)) return false;
  auto system = std::chrono::system_clock::from_time_t(t);
  std::error_code ec;
  fs::last_write_time(path, fs::file_time_type::clock::from_sys(system), ec);
  return !ec;
}

std::string dateText(const FileTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
  return text;
}

std::string clockText(const FileTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

fs::path startupApplication() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

// An unset HOME counts as "/", so the settings folder is then /.config/hexaform unless
// XDG_CONFIG_HOME names another parent.
fs::path place(int32 which) {
  fs::path home = environmentPath("HOME", "/");
  std::error_code ec;
  switch (which) {
    case HXF_PATH_STARTUP:
      return startupApplication().parent_path();
    case HXF_PATH_PREFS:
    case HXF_PATH_STARTUPWRITE:
      return environmentPath("XDG_CONFIG_HOME", home / ".config") / "hexaform";
    case HXF_PATH_TEMP:
      return fs::temp_directory_path(ec);
    case HXF_PATH_DESKTOP:
      return home / "Desktop";
    case HXF_PATH_HOME:
      return home;
    default:
      return {};
  }
}

}  // namespace hexaform::files
