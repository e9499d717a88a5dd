// The file family as the plug-in builds it (the layer's own memory routes, the C runtime
// alone), with a C face for the test that loads it.
#include "hxf_browsefiles.h"
#include "hxf_file.h"
#include "hxf_filesystem.h"
#include "hxf_os.h"

#define PROBE extern "C" __attribute__((visibility("default")))

PROBE int32 probe_init(void* table) { return InitOS(table); }

PROBE Bool probe_create_dir_rec(const char* path) { return GeFCreateDirRec(Filename(path)); }

// Writes text as a String and a Bool after it; answers the file's error.
PROBE int32 probe_write_string(const char* path, const char* text, int32 order) {
  BaseFile* f = BaseFile::Alloc();
  if (!f) return FILEERROR_OUTOFMEMORY;
  if (f->Open(Filename(path), FILEOPEN_WRITE, FILEDIALOG_NONE, order)) {
    f->WriteString(String(text));
    f->WriteBool(true);
  }
  int32 error = f->GetError();
  BaseFile::Free(f);
  return error;
}

// Counts the entries of a folder, and the folders among them.
PROBE int32 probe_count_entries(const char* path, int32* folders) {
  BrowseFiles* b = BrowseFiles::Alloc();
  if (!b) return -1;
  int32 n = 0;
  *folders = 0;
  if (b->Init(Filename(path), 0)) {
    while (b->GetNext()) {
      ++n;
      *folders += b->IsDir() ? 1 : 0;
    }
  }
  BrowseFiles::Free(b);
  return n;
}
