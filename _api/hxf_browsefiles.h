// BrowseFiles: the entries of one folder. BrowseVolumes: the mounted volumes.
#ifndef HXF_BROWSEFILES_H
#define HXF_BROWSEFILES_H

#include "hxf_filesystem.h"

class BrowseFiles {
 public:
  static BrowseFiles* Alloc();
  static void Free(BrowseFiles*& b);

  Bool Init(const Filename& dir, int32 flags);
  // Moves to the next entry; false when there is none.
  Bool GetNext();
  // The current entry's own name, to be joined to the folder by the caller.
  Filename GetFilename();
  Bool IsDir();
  int64 GetSize();
  Bool IsHidden();
  Bool IsReadOnly();
  Bool IsBundle();
  Bool GetFileTime(int32 which, LocalFileTime* time);

  BrowseFiles() = delete;
  BrowseFiles(const BrowseFiles&) = delete;
};

class BrowseVolumes {
 public:
  static BrowseVolumes* Alloc();
  static void Free(BrowseVolumes*& b);

  void Init();
  Bool GetNext();
  // Where the volume is mounted, and its own name.
  Filename GetFilename();
  String GetVolumeName();

  BrowseVolumes() = delete;
  BrowseVolumes(const BrowseVolumes&) = delete;
};

#endif
