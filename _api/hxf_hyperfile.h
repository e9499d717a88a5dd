// HyperFile: the host's chunked stream. Every value is written with its kind and read back
// only as that kind; chunks group values and can be skipped as a whole.
#ifndef HXF_HYPERFILE_H
#define HXF_HYPERFILE_H

#include "hxf_basebitmap.h"
#include "hxf_basetime.h"
#include "hxf_channel.h"
#include "hxf_container.h"
#include "hxf_file.h"
#include "hxf_gedata.h"
#include "hxf_handle.h"

class GeListNode;

typedef int32 HYPERFILEVALUE;

class HyperFile {
 public:
  static HyperFile* Alloc();
  static void Free(HyperFile*& h);

  // FILEOPEN_READ or FILEOPEN_WRITE; reading checks that the stream was written with ident.
  Bool Open(int32 ident, const Filename& name, FILEOPEN mode, FILEDIALOG dialog);
  Bool Close();

  Bool WriteChar(char v);
  Bool WriteUChar(UChar v);
  Bool WriteWord(int16_t v);
  Bool WriteUWord(uint16_t v);
  Bool WriteLong(int32 v);
  Bool WriteULong(uint32 v);
  Bool WriteLLong(int64 v);
  Bool WriteLULong(uint64 v);
  Bool WriteSReal(float v);
  Bool WriteLReal(double v);
  Bool WriteBool(Bool v);
  Bool WriteTime(const BaseTime& v);
  Bool WriteSVector(const SVector& v);
  Bool WriteLVector(const LVector& v);
  Bool WriteSMatrix(const SMatrix& v);
  Bool WriteLMatrix(const LMatrix& v);
  Bool WriteString(const String& v);
  Bool WriteFilename(const Filename& v);
  Bool WriteContainer(const BaseContainer& v);
  Bool WriteGeData(const GeData& v);
  Bool WriteMemory(const void* data, int64 size);
  // count elements of a number, vector or matrix kind, stride bytes apart (0: packed).
  Bool WriteArray(const void* data, HYPERFILEVALUE kind, int32 stride, int32 count);
  // The bitmap as an image file of `format` (as BaseBitmap::Save takes it) inside the stream.
  Bool WriteImage(const BaseBitmap* bmp, int32 format, BaseContainer* data,
                  SAVEBIT savebits = SAVEBIT_ALPHA);
  // A whole channel, through the channel group.
  Bool WriteChannel(const BaseChannel* channel);

  Bool ReadChar(char* v);
  Bool ReadUChar(UChar* v);
  Bool ReadWord(int16_t* v);
  Bool ReadUWord(uint16_t* v);
  Bool ReadLong(int32* v);
  Bool ReadULong(uint32* v);
  Bool ReadLLong(int64* v);
  Bool ReadLULong(uint64* v);
  Bool ReadSReal(float* v);
  Bool ReadLReal(double* v);
  Bool ReadBool(Bool* v);
  Bool ReadTime(BaseTime* v);
  Bool ReadSVector(SVector* v);
  Bool ReadLVector(LVector* v);
  Bool ReadSMatrix(SMatrix* v);
  Bool ReadLMatrix(LMatrix* v);
  Bool ReadString(String* v);
  Bool ReadFilename(Filename* v);
  Bool ReadContainer(BaseContainer* v);
  Bool ReadGeData(GeData* v);
  // A new block the caller frees with GeFree.
  Bool ReadMemory(void** data, int64* size);
  // At most capacity elements; *count is the number read.
  Bool ReadArray(void* data, HYPERFILEVALUE kind, int32 stride, int32 capacity, int32* count);
  // Into `bmp`, which takes the image's size and depth.
  Bool ReadImage(BaseBitmap* bmp);
  // Into `channel`, which changes only when the whole channel was read.
  Bool ReadChannel(BaseChannel* channel);

  Bool WriteChunkStart(int32 id, int32 level);
  Bool WriteChunkEnd();
  Bool ReadChunkStart(int32* id, int32* level);
  Bool ReadChunkEnd();
  Bool SkipToEndChunk();
  Bool ReadValueHeader(HYPERFILEVALUE* kind);
  Bool SkipValue(HYPERFILEVALUE kind);

  FILEERROR GetError();
  void SetError(FILEERROR error);
  BaseDocument* GetDocument();
  int32 GetFileVersion();

  HyperFile() = delete;
  HyperFile(const HyperFile&) = delete;
};

// A node in a stream of its own; the answer is a FILEERROR code.
FILEERROR ReadHyperFile(BaseDocument* doc, GeListNode* node, const Filename& name, int32 ident,
                        String* warning);
FILEERROR WriteHyperFile(BaseDocument* doc, GeListNode* node, const Filename& name, int32 ident);

#endif
