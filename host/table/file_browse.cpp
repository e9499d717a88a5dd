// File-browse group: folder listings and volumes.
#include "../files/file_system.h"
#include "../files/folder_listing.h"
#include "groups.h"
#include "handles.h"
#include "stores.h"

namespace hexaform {

namespace file_browse_group {

namespace {
const FolderEntry* entryOf(HxfBrowseFiles* b) { return objectOf(b)->current(); }
}  // namespace

HxfBrowseFiles* Alloc() { return handleOf(new FolderListing); }
void Free(HxfBrowseFiles* b) { delete objectOf(b); }
Bool Init(HxfBrowseFiles* b, const HxfFilenameStore* dir, int32) {
  return objectOf(b)->start(dir ? pathOf(dir) : std::string());
}
Bool GetNext(HxfBrowseFiles* b) { return objectOf(b)->next(); }
void GetFilename(HxfBrowseFiles* b, HxfFilenameStore* result) {
  const FolderEntry* e = entryOf(b);
  initFilename(result, e ? e->name : std::string());
}
Bool IsDir(HxfBrowseFiles* b) { return entryOf(b) && entryOf(b)->folder; }
int64 GetSize(HxfBrowseFiles* b) { return entryOf(b) ? entryOf(b)->size : 0; }
Bool IsHidden(HxfBrowseFiles* b) { return entryOf(b) && entryOf(b)->hidden; }
Bool IsReadOnly(HxfBrowseFiles* b) { return entryOf(b) && entryOf(b)->readOnly; }
// Folders here are never bundles.
Bool IsBundle(HxfBrowseFiles*) { return false; }
Bool GetFileTime(HxfBrowseFiles* b, int32 which, HxfFileTime* result) {
  const FolderEntry* e = entryOf(b);
  if (!e || !result || which != GE_FILETIME_MODIFIED) return false;
  *result = fileTimeStore(files::toFileTime(e->modified));
  return true;
}

HxfBrowseVolumes* VolumesAlloc() { return handleOf(new VolumeListing); }
void VolumesFree(HxfBrowseVolumes* b) { delete objectOf(b); }
void VolumesInit(HxfBrowseVolumes* b) { objectOf(b)->start(); }
Bool VolumesGetNext(HxfBrowseVolumes* b) { return objectOf(b)->next(); }
void VolumesGetFilename(HxfBrowseVolumes* b, HxfFilenameStore* result) {
  const Volume* v = objectOf(b)->current();
  initFilename(result, v ? v->mountPoint : std::string());
}
void VolumesGetVolumeName(HxfBrowseVolumes* b, HxfStringStore* result) {
  const Volume* v = objectOf(b)->current();
  initText(result, textFromBytes(v ? v->name : std::string()));
}

}  // namespace file_browse_group

template <>
const HxfFileBrowseGroup* hostGroup<HxfFileBrowseGroup>() {
  // Filled on the first request and shared by all later ones, so callers may keep the pointer.
  static const HxfFileBrowseGroup filled = [] {
    HxfFileBrowseGroup group{};
#define HXF_GROUP_NS file_browse_group
#define HXF_GROUP_LIST "hxf_table/file_browse.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
