/*
 * Walks the entries of a folder, or the mounted volumes, by passing each call to the host's
 * file-browse table; the object pointer is itself the host's handle under another type. Both
 * classes follow one order: Alloc, Init, then GetNext before an entry's accessors are read, and
 * Free at the end. No position is kept here, so it lives behind the handle.
 */
#include "hxf_browsefiles.h"

#include "hxf_os.h"

namespace {
// These casts convert nothing, so they hold only for pointers that came from the matching Alloc.
HxfBrowseFiles* H(BrowseFiles* b) { return reinterpret_cast<HxfBrowseFiles*>(b); }
HxfBrowseVolumes* H(BrowseVolumes* b) { return reinterpret_cast<HxfBrowseVolumes*>(b); }
const HxfFileBrowseGroup* G() { return t_HXFOS->fileBrowse; }
}  // namespace

BrowseFiles* BrowseFiles::Alloc() { return reinterpret_cast<BrowseFiles*>(G()->Alloc()); }
void BrowseFiles::Free(BrowseFiles*& b) {
  G()->Free(H(b));
  // The pointer is taken by reference so that the caller's own copy is cleared too.
  b = nullptr;
}
Bool BrowseFiles::Init(const Filename& dir, int32 flags) {
  return G()->Init(H(this), dir.Store(), flags);
}
Bool BrowseFiles::GetNext() { return G()->GetNext(H(this)); }
Filename BrowseFiles::GetFilename() {
  Filename result{HxfHostBuilt()};
  G()->GetFilename(H(this), result.Store());
  return result;
}
Bool BrowseFiles::IsDir() { return G()->IsDir(H(this)); }
int64 BrowseFiles::GetSize() { return G()->GetSize(H(this)); }
Bool BrowseFiles::IsHidden() { return G()->IsHidden(H(this)); }
Bool BrowseFiles::IsReadOnly() { return G()->IsReadOnly(H(this)); }
Bool BrowseFiles::IsBundle() { return G()->IsBundle(H(this)); }
Bool BrowseFiles::GetFileTime(int32 which, LocalFileTime* time) {
  return G()->GetFileTime(H(this), which, reinterpret_cast<HxfFileTime*>(time));
}

BrowseVolumes* BrowseVolumes::Alloc() {
  return reinterpret_cast<BrowseVolumes*>(G()->VolumesAlloc());
}
void BrowseVolumes::Free(BrowseVolumes*& b) {
  G()->VolumesFree(H(b));
  b = nullptr;
}
void BrowseVolumes::Init() { G()->VolumesInit(H(this)); }
Bool BrowseVolumes::GetNext() { return G()->VolumesGetNext(H(this)); }
Filename BrowseVolumes::GetFilename() {
  Filename result{HxfHostBuilt()};
  G()->VolumesGetFilename(H(this), result.Store());
  return result;
}
String BrowseVolumes::GetVolumeName() {
  String result{HxfHostBuilt()};
  G()->VolumesGetVolumeName(H(this), result.Store());
  return result;
}
