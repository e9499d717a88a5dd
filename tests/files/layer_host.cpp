// What the plug-in's entry point and memory module give the layer: the table pointer, and the
// raw blocks the file composites take from the host.
#include "hxf_memory.h"
#include "hxf_os.h"

const HxfTable* t_HXFOS = nullptr;

void* GeBlockAllocL(int64 size, int32 line, const char* file) {
  return t_HXFOS->general->Alloc(size, true, line, file);
}

void _GeFree(void** p) {
  if (*p) t_HXFOS->general->Free(*p);
  *p = nullptr;
}
