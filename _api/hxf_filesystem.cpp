/*
 * Passes file-system requests to the host's general function table, giving it the storage inside
 * Filename, String and LocalFileTime objects instead of converted copies. Success or failure comes
 * straight from the host's answer, except in GeFCreateDirRec, which combines several calls to
 * build a chain of folders. The functions that return a place let the host construct the path
 * directly in the result.
 */
#include "hxf_filesystem.h"

#include "hxf_os.h"

// GeExecuteProgramEx passes only the address of the first argument's storage, and the host steps
// from there to the next. A further member in String would put the second argument at the wrong
// address.
static_assert(sizeof(String) == sizeof(HxfStringStore),
              "an array of String crosses as an array of its storage");

namespace {
const HxfGeneralGroup* G() { return t_HXFOS->general; }
// The record is reinterpreted in place, so the fields of LocalFileTime must keep the order of
// those in HxfFileTime; the size check in the header does not cover that.
HxfFileTime* T(LocalFileTime* t) { return reinterpret_cast<HxfFileTime*>(t); }
const HxfFileTime* T(const LocalFileTime* t) { return reinterpret_cast<const HxfFileTime*>(t); }
}  // namespace

Bool GeFExist(const Filename& f, Bool isdir) { return G()->FExist(f.Store(), isdir); }
Bool GeFCreateDir(const Filename& f) { return G()->FCreateDir(f.Store()); }

Bool GeFCreateDirRec(const Filename& f) {
  // For a/b/c where only a exists, the call for a/b finds its parent a, creates a/b and returns,
  // and then c is created. A bare name has no directory part and ends at the test below with
  // false.
  Filename parent = f.GetDirectory();
  // A root that is its own directory has no parent either; without this it would recurse
  // for ever where it cannot be found.
  if (!parent.Content() || parent == f) return false;
  // Testing for existence first stops the recursion at the deepest folder that is already there.
  if (!GeFExist(parent, true) && !GeFCreateDirRec(parent)) return false;
  // A folder that already exists counts as success, so repeating the call does no harm.
  return GeFExist(f, true) || GeFCreateDir(f);
}

Bool GeFKill(const Filename& f, int32 flags) { return G()->FKill(f.Store(), flags); }
Bool GeFCopyFile(const Filename& src, const Filename& dst, int32 flags) {
  return G()->FCopyFile(src.Store(), dst.Store(), flags);
}
Bool GeFRename(const Filename& src, const Filename& dst) {
  return G()->FRename(src.Store(), dst.Store());
}
Bool GeFMove(const Filename& src, const Filename& dst) {
  return G()->FMove(src.Store(), dst.Store());
}
Bool GeSearchFile(const Filename& dir, const Filename& name, Filename* found) {
  return G()->SearchFile(dir.Store(), name.Store(), found->Store());
}
Bool GeExecuteFile(const Filename& f) { return G()->ExecuteFile(f.Store()); }
Bool GeExecuteProgram(const Filename& program, const Filename& file) {
  return G()->ExecuteProgram(program.Store(), file.Store());
}
Bool GeExecuteProgramEx(const Filename& program, const String* args, int32 count, Bool wait) {
  // The null test comes first because Store() may not be called through a null args; count is
  // passed on unchanged either way.
  return G()->ExecuteProgramEx(program.Store(), args ? args->Store() : nullptr, count, wait);
}
Bool GeFGetDiskFreeSpace(const Filename& volume, uint64& freeForCaller, uint64& total,
                         uint64& free) {
  return G()->FGetDiskFreeSpace(volume.Store(), &freeForCaller, &total, &free);
}
uint32 GeFGetAttributes(const Filename& f) { return G()->FGetAttributes(f.Store()); }
Bool GeFSetAttributes(const Filename& f, uint32 flags, uint32 mask) {
  return G()->FSetAttributes(f.Store(), flags, mask);
}
Bool GeGetFileTime(const Filename& f, int32 which, LocalFileTime* time) {
  return G()->GetFileTime(f.Store(), which, T(time));
}
Bool GeSetFileTime(const Filename& f, int32 which, const LocalFileTime* time) {
  return G()->SetFileTime(f.Store(), which, T(time));
}
void GeGetCurrentTime(LocalFileTime* time) { G()->GetCurrentTime(T(time)); }
void DateToString(const LocalFileTime& time, String* date, String* clock) {
  // Either text may be left out by passing null, which goes to the host as null.
  G()->DateToString(T(&time), date ? date->Store() : nullptr, clock ? clock->Store() : nullptr);
}
Bool ShowInFinder(const Filename& f, Bool open) { return G()->ShowInFinder(f.Store(), open); }
Bool RequestFileFromServer(const Filename& f, Filename& local) {
  return G()->RequestFileFromServer(f.Store(), local.Store());
}
Filename GeGetStartupPath() {
  Filename result{HxfHostBuilt()};
  G()->GetStartupPath(result.Store());
  return result;
}
Filename GeGetStartupApplication() {
  Filename result{HxfHostBuilt()};
  G()->GetStartupApplication(result.Store());
  return result;
}
Filename GeGetHXFPath(int32 which) {
  Filename result{HxfHostBuilt()};
  G()->GetHXFPath(which, result.Store());
  return result;
}
Filename GeGetStartupWritePath() { return GeGetHXFPath(HXF_PATH_STARTUPWRITE); }
