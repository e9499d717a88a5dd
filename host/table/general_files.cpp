// General group: the file system.
#include "../files/file_system.h"
#include "../files/programs.h"
#include "general.h"
#include "stores.h"

namespace hexaform::general_group {

namespace {
std::filesystem::path pathIn(const HxfFilenameStore* name) {
  // A null name becomes an empty path, so the functions below can pass their arguments on without
  // a check of their own.
  return name ? std::filesystem::path(pathOf(name)) : std::filesystem::path();
}
}  // namespace

Bool FExist(const HxfFilenameStore* name, Bool isDir) {
  return files::exists(pathIn(name), isDir != 0);
}
Bool FCreateDir(const HxfFilenameStore* name) { return files::createFolder(pathIn(name)); }
Bool FKill(const HxfFilenameStore* name, int32 flags) { return files::remove(pathIn(name), flags); }
Bool FCopyFile(const HxfFilenameStore* src, const HxfFilenameStore* dst, int32 flags) {
  return files::copyFile(pathIn(src), pathIn(dst), flags);
}
Bool FRename(const HxfFilenameStore* src, const HxfFilenameStore* dst) {
  return files::rename(pathIn(src), pathIn(dst));
}
Bool FMove(const HxfFilenameStore* src, const HxfFilenameStore* dst) {
  return files::move(pathIn(src), pathIn(dst));
}
Bool SearchFile(const HxfFilenameStore* dir, const HxfFilenameStore* name,
                HxfFilenameStore* found) {
  std::optional<std::filesystem::path> place = files::search(pathIn(dir), pathIn(name));
  if (found) setPath(found, place ? place->string() : std::string());
  return place.has_value();
}
Bool ExecuteFile(const HxfFilenameStore* name) { return files::openWithDesktop(pathIn(name)); }
Bool ExecuteProgram(const HxfFilenameStore* app, const HxfFilenameStore* file) {
  std::vector<std::string> arguments;
  if (file && !pathOf(file).empty()) arguments.push_back(pathOf(file));
  return files::run(pathIn(app).string(), arguments, false);
}
Bool ExecuteProgramEx(const HxfFilenameStore* app, const HxfStringStore* args, int32 count,
                      Bool wait) {
  std::vector<std::string> arguments;
  for (int32 i = 0; args && i < count; ++i) arguments.push_back(textToBytes(textOf(&args[i])));
  return files::run(pathIn(app).string(), arguments, wait != 0);
}
Bool FGetDiskFreeSpace(const HxfFilenameStore* volume, uint64* freeForCaller, uint64* total,
                       uint64* free) {
  std::optional<files::DiskSpace> space = files::diskSpace(pathIn(volume));
  if (!space) return false;
  if (freeForCaller) *freeForCaller = space->freeForCaller;
  if (total) *total = space->total;
  if (free) *free = space->free;
  return true;
}
uint32 FGetAttributes(const HxfFilenameStore* name) { return files::attributes(pathIn(name)); }
Bool FSetAttributes(const HxfFilenameStore* name, uint32 flags, uint32 mask) {
  return files::setAttributes(pathIn(name), flags, mask);
}
Bool GetFileTime(const HxfFilenameStore* name, int32 which, HxfFileTime* result) {
  std::optional<FileTime> time = files::fileTime(pathIn(name), which);
  if (!time || !result) return false;
  *result = fileTimeStore(*time);
  return true;
}
Bool SetFileTime(const HxfFilenameStore* name, int32 which, const HxfFileTime* time) {
  return time && files::setFileTime(pathIn(name), which, fileTimeOf(*time));
}
void GetCurrentTime(HxfFileTime* result) {
  if (result) *result = fileTimeStore(files::localTime(std::time(nullptr)));
}
void DateToString(const HxfFileTime* time, HxfStringStore* date, HxfStringStore* clock) {
  const FileTime t = time ? fileTimeOf(*time) : FileTime{};
  if (date) textOf(date) = textFromBytes(files::dateText(t));
  if (clock) textOf(clock) = textFromBytes(files::clockText(t));
}
Bool ShowInFinder(const HxfFilenameStore* name, Bool open) {
  std::filesystem::path path = pathIn(name);
  bool folder = files::exists(path, true);
  return files::openWithDesktop(open || folder ? path : path.parent_path());
}
Bool RequestFileFromServer(const HxfFilenameStore* name, HxfFilenameStore* local) {
  std::filesystem::path path = pathIn(name);
  if (local) setPath(local, path.string());
  return files::exists(path, false);
}
void GetStartupPath(HxfFilenameStore* result) {
  initFilename(result, files::place(HXF_PATH_STARTUP).string());
}
void GetStartupApplication(HxfFilenameStore* result) {
  initFilename(result, files::startupApplication().string());
}
void GetHXFPath(int32 which, HxfFilenameStore* result) {
  initFilename(result, files::place(which).string());
}

}  // namespace hexaform::general_group
