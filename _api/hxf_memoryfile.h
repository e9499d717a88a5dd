// MemoryFileStruct: a host buffer a Filename can write into (Filename::SetMemoryWriteMode);
// Filename::SetMemoryReadMode makes a Filename read from the caller's bytes instead.
#ifndef HXF_MEMORYFILE_H
#define HXF_MEMORYFILE_H

#include "hxf_filename.h"

class MemoryFileStruct {
 public:
  static MemoryFileStruct* Alloc();
  static void Free(MemoryFileStruct*& m);

  // The bytes written so far. With MEMORYFILE_TAKE_DATA they become a block the caller frees
  // with GeFree, and the memory file is empty again.
  void GetData(void*& data, int64& size, int32 flags = 0);

  MemoryFileStruct() = delete;
  MemoryFileStruct(const MemoryFileStruct&) = delete;
};

#endif
