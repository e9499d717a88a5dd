/*
 * Passes memory-file calls to the host's filename table; a MemoryFileStruct pointer is the host's
 * own handle under another type, so only casts happen here.
 */
#include "hxf_memoryfile.h"

#include "hxf_os.h"

namespace {
HxfMemoryFile* H(MemoryFileStruct* m) { return reinterpret_cast<HxfMemoryFile*>(m); }
}  // namespace

MemoryFileStruct* MemoryFileStruct::Alloc() {
  return reinterpret_cast<MemoryFileStruct*>(t_HXFOS->filename->MemoryFileAlloc());
}
// Takes the pointer by reference so the caller's copy is null once the host has the handle back.
void MemoryFileStruct::Free(MemoryFileStruct*& m) {
  t_HXFOS->filename->MemoryFileFree(H(m));
  m = nullptr;
}
void MemoryFileStruct::GetData(void*& data, int64& size, int32 flags) {
  t_HXFOS->filename->MemoryFileGetData(H(this), &data, &size, flags);
}

void Filename::SetMemoryReadMode(const void* data, int64 size) {
  t_HXFOS->filename->SetMemoryReadMode(Store(), data, size);
}
void Filename::SetMemoryWriteMode(MemoryFileStruct* memory) {
  t_HXFOS->filename->SetMemoryWriteMode(Store(), H(memory));
}
