// The host's file-system services. Paths are taken as given: relative ones lead from the
// current directory. Nothing here throws; every failure is a false answer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "../value/variant.h"
#include "hxf_service_codes.h"

namespace hexaform::files {

namespace fs = std::filesystem;

bool exists(const fs::path& path, bool asFolder);
// True when `path` is a folder afterwards, made now or before; its parent must exist.
bool createFolder(const fs::path& path);
// A file; a folder only with GE_FKILL_DIRECTORY, and its content only with GE_FKILL_RECURSIVE.
bool remove(const fs::path& path, int32 flags);
// Whole or not at all (a kill or a full disk leaves dst as it was); a link is copied as a link.
bool copyFile(const fs::path& src, const fs::path& dst, int32 flags);
// Neither replaces anything at `dst`; move also crosses volumes.
bool rename(const fs::path& src, const fs::path& dst);
bool move(const fs::path& src, const fs::path& dst);
// The first file called `name` in `folder` or below it, in name order, links not followed.
std::optional<fs::path> search(const fs::path& folder, const fs::path& name);

struct DiskSpace {
  uint64_t freeForCaller = 0, total = 0, free = 0;
};
std::optional<DiskSpace> diskSpace(const fs::path& path);

// GE_FILE_ATTRIBUTE_* bits; 0 for a path that does not exist.
uint32_t attributes(const fs::path& path);
// Changes the bits of `mask` to those of `flags`; only READONLY can change.
bool setAttributes(const fs::path& path, uint32_t flags, uint32_t mask);

std::optional<FileTime> fileTime(const fs::path& path, int32 which);
bool setFileTime(const fs::path& path, int32 which, const FileTime& time);
FileTime localTime(std::time_t t);
FileTime toFileTime(fs::file_time_type t);
std::string dateText(const FileTime& t);
std::string clockText(const FileTime& t);

// The running program, and the places GeGetHXFPath names (empty for an unknown kind).
fs::path startupApplication();
fs::path place(int32 which);

}  // namespace hexaform::files
