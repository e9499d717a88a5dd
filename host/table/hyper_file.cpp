// Hyper-file group: HyperFile, the host's chunked scene-file stream.
#include <cstring>

#include "../files/hyper_stream.h"
#include "../hosting/host.h"
#include "../image/image_files.h"
#include "file_reports.h"
#include "groups.h"
#include "handles.h"
#include "node_streams.h"
#include "stores.h"

namespace hexaform {

namespace hyper_file_group {

namespace {
HyperStream& streamOf(HxfHyperFile* h) { return *objectOf(h); }
// The code a whole-node read or write answers: the stream's own failure, if it has one.
int32 outcome(const HyperStream& stream, bool done, int32 otherwise) {
  if (done) return FILEERROR_NONE;
  return stream.error() != FILEERROR_NONE ? stream.error() : otherwise;
}
}  // namespace

HxfHyperFile* Alloc() { return handleOf(new HyperStream); }
void Free(HxfHyperFile* h) { delete objectOf(h); }
Bool Open(HxfHyperFile* h, int32 ident, const HxfFilenameStore* name, int32 mode, int32 dialog) {
  HyperStream& stream = streamOf(h);
  const bool opened = stream.open(ident, fileNameIn(name), mode);
  return reportedOpen(opened, stream.error(), name, dialog);
}
Bool Close(HxfHyperFile* h) { return streamOf(h).close(); }

// Numbers, vectors and matrices travel as they are, kind by kind.
#define HXF_HYPER_VALUE(Name, Type, Kind)                                          \
  Bool Write##Name(HxfHyperFile* h, Type v) { return streamOf(h).write(Kind, v); } \
  Bool Read##Name(HxfHyperFile* h, Type* v) { return streamOf(h).read(Kind, v); }
HXF_HYPER_VALUE(Char, char, HYPERFILEVALUE_CHAR)
HXF_HYPER_VALUE(UChar, unsigned char, HYPERFILEVALUE_UCHAR)
HXF_HYPER_VALUE(Word, int16_t, HYPERFILEVALUE_WORD)
HXF_HYPER_VALUE(UWord, uint16_t, HYPERFILEVALUE_UWORD)
HXF_HYPER_VALUE(Long, int32, HYPERFILEVALUE_LONG)
HXF_HYPER_VALUE(ULong, uint32, HYPERFILEVALUE_ULONG)
HXF_HYPER_VALUE(LLong, int64, HYPERFILEVALUE_LLONG)
HXF_HYPER_VALUE(LULong, uint64, HYPERFILEVALUE_LULONG)
HXF_HYPER_VALUE(SReal, float, HYPERFILEVALUE_SREAL)
HXF_HYPER_VALUE(LReal, double, HYPERFILEVALUE_LREAL)
#undef HXF_HYPER_VALUE
#define HXF_HYPER_STRUCT(Name, Type, Kind)                                                      \
  Bool Write##Name(HxfHyperFile* h, const Type* v) { return v && streamOf(h).write(Kind, *v); } \
  Bool Read##Name(HxfHyperFile* h, Type* v) { return streamOf(h).read(Kind, v); }
HXF_HYPER_STRUCT(Time, HxfTime, HYPERFILEVALUE_TIME)
HXF_HYPER_STRUCT(SVector, HxfSVector, HYPERFILEVALUE_SVECTOR)
HXF_HYPER_STRUCT(LVector, HxfVector, HYPERFILEVALUE_LVECTOR)
HXF_HYPER_STRUCT(SMatrix, HxfSMatrix, HYPERFILEVALUE_SMATRIX)
HXF_HYPER_STRUCT(LMatrix, HxfMatrix, HYPERFILEVALUE_LMATRIX)
#undef HXF_HYPER_STRUCT

Bool WriteBool(HxfHyperFile* h, Bool v) { return streamOf(h).writeBool(v != 0); }
Bool ReadBool(HxfHyperFile* h, Bool* v) { return streamOf(h).readBool(v); }
Bool WriteString(HxfHyperFile* h, const HxfStringStore* v) {
  return v && streamOf(h).writeText(HYPERFILEVALUE_STRING, textToBytes(textOf(v)));
}
Bool ReadString(HxfHyperFile* h, HxfStringStore* v) {
  std::string bytes;
  // The bytes are read into a local string first, so a failed read leaves the caller's text as it
  // was.
  if (!v || !streamOf(h).readText(HYPERFILEVALUE_STRING, &bytes)) return false;
  textOf(v) = textFromBytes(bytes);
  return true;
}
Bool WriteFilename(HxfHyperFile* h, const HxfFilenameStore* v) {
  return v && streamOf(h).writeText(HYPERFILEVALUE_FILENAME, pathOf(v));
}
Bool ReadFilename(HxfHyperFile* h, HxfFilenameStore* v) {
  std::string path;
  // As with strings, the caller's path is replaced after a successful read and not before.
  if (!v || !streamOf(h).readText(HYPERFILEVALUE_FILENAME, &path)) return false;
  setPath(v, path);
  return true;
}
Bool WriteContainer(HxfHyperFile* h, const HxfContainerStore* v) {
  return v && streamOf(h).writeContainer(containerOf(v));
}
Bool ReadContainer(HxfHyperFile* h, HxfContainerStore* v) {
  // Here the stream fills the caller's own container directly, without a local copy in between as
  // ReadString has.
  return v && streamOf(h).readContainer(&containerOf(v));
}
Bool WriteVariant(HxfHyperFile* h, const HxfVariantStore* v) {
  return v && streamOf(h).writeVariant(variantOf(v));
}
Bool ReadVariant(HxfHyperFile* h, HxfVariantStore* v) {
  return v && streamOf(h).readVariant(&variantOf(v));
}
Bool WriteMemory(HxfHyperFile* h, const void* data, int64 size) {
  return streamOf(h).writeMemory(data, size);
}
// The block comes from the host allocator, for the plug-in to free (null when empty).
Bool ReadMemory(HxfHyperFile* h, void** data, int64* size) {
  Bytes bytes;
  // The pointers are tested before the read, so a bad argument consumes nothing from the stream.
  if (!data || !size || !streamOf(h).readMemory(&bytes)) return false;
  void* block = nullptr;
  if (!bytes.empty()) {
    // The plug-in frees this block, so it has to come from the host's allocator and cannot be the
    // memory of the local bytes, which ends with this function.
    block = Host::current().memory().alloc(int64(bytes.size()), false, __LINE__, __FILE__);
    if (!block) {
      // The stream itself has read the bytes without trouble, so the failure must be set by hand
      // for GetError to show it. The caller's data and size stay unchanged on this path.
      streamOf(h).setError(FILEERROR_OUTOFMEMORY);
      return false;
    }
    std::memcpy(block, bytes.data(), bytes.size());
  }
  *data = block;
  *size = int64(bytes.size());
  return true;
}
Bool WriteArray(HxfHyperFile* h, const void* data, int32 kind, int32 stride, int32 count) {
  return streamOf(h).writeArray(data, kind, stride, count);
}
Bool ReadArray(HxfHyperFile* h, void* data, int32 kind, int32 stride, int32 capacity,
               int32* count) {
  return streamOf(h).readArray(data, kind, stride, capacity, count);
}

// An image travels as the file its format would write, so that it reads back as that file would.
Bool WriteImage(HxfHyperFile* h, const HxfBitmap* bmp, int32 format, HxfContainerStore*,
                int32 savebits) {
  HyperStream& stream = streamOf(h);
  const codec::ImageFormat* f = codec::formatByCode(format);
  StreamedImage image{format, {}};
  if (!bmp || !f ||
      encodeImage(*reinterpret_cast<const Bitmap*>(bmp), *f, (savebits & SAVEBIT_ALPHA) != 0,
                  image.file) != IMAGERESULT_OK) {
    stream.setError(FILEERROR_INVALID);
    return false;
  }
  return stream.writeImage(image);
}
// The bitmap is changed only by an image that decodes whole.
Bool ReadImage(HxfHyperFile* h, HxfBitmap* bmp) {
  HyperStream& stream = streamOf(h);
  StreamedImage image;
  if (!bmp) return stream.setError(FILEERROR_INVALID), false;
  if (!stream.readImage(&image)) return false;
  const codec::ImageFormat* f = codec::formatByCode(image.format);
  Bitmap decoded;
  if (!f || decodeImage(*f, image.file, 0, decoded) != IMAGERESULT_OK) {
    stream.setError(FILEERROR_WRONG_VALUE);
    return false;
  }
  if (decoded.copyPartTo(*reinterpret_cast<Bitmap*>(bmp), 0, 0, decoded.width(), decoded.height()))
    return true;
  stream.setError(FILEERROR_OUTOFMEMORY);
  return false;
}

Bool WriteChunkStart(HxfHyperFile* h, int32 id, int32 level) {
  return streamOf(h).writeChunkStart(id, level);
}
Bool WriteChunkEnd(HxfHyperFile* h) { return streamOf(h).writeChunkEnd(); }
Bool ReadChunkStart(HxfHyperFile* h, int32* id, int32* level) {
  return streamOf(h).readChunkStart(id, level);
}
Bool ReadChunkEnd(HxfHyperFile* h) { return streamOf(h).skipToEndChunk(); }
Bool SkipToEndChunk(HxfHyperFile* h) { return streamOf(h).skipToEndChunk(); }
Bool ReadValueHeader(HxfHyperFile* h, int32* kind) { return streamOf(h).readValueHeader(kind); }
Bool SkipValue(HxfHyperFile* h, int32 kind) { return streamOf(h).skipValue(kind); }
int32 GetError(HxfHyperFile* h) { return streamOf(h).error(); }
void SetError(HxfHyperFile* h, int32 error) { streamOf(h).setError(error); }
// A stream the plug-in opens itself belongs to no document.
HxfNode* GetDocument(HxfHyperFile*) { return nullptr; }
int32 GetFileVersion(HxfHyperFile* h) { return streamOf(h).version(); }

int32 ReadHyperFile(HxfNode*, HxfNode* node, const HxfFilenameStore* name, int32 ident,
                    HxfStringStore* warning) {
  if (!node || !name || !streamsWhole(node)) return FILEERROR_UNSUPPORTED;
  HyperStream stream;
  if (!stream.open(ident, fileNameIn(name), FILEOPEN_READ)) return stream.error();
  std::string note;
  bool read = readNodeObject(node, stream, true, note);
  if (warning) textOf(warning) = textFromBytes(note);
  bool closed = stream.close();
  return outcome(stream, read && closed, FILEERROR_READ);
}
int32 WriteHyperFile(HxfNode*, HxfNode* node, const HxfFilenameStore* name, int32 ident) {
  if (!node || !name || !streamsWhole(node)) return FILEERROR_UNSUPPORTED;
  HyperStream stream;
  if (!stream.open(ident, fileNameIn(name), FILEOPEN_WRITE)) return stream.error();
  bool written = writeNodeObject(node, stream);
  bool closed = stream.close();
  return outcome(stream, written && closed, FILEERROR_WRITE);
}

}  // namespace hyper_file_group

template <>
const HxfHyperFileGroup* hostGroup<HxfHyperFileGroup>() {
  // The record is filled on the first call, which the language makes safe across threads, and
  // later calls return the same address.
  static const HxfHyperFileGroup filled = [] {
    // The braces zero the record, so an entry that the list does not fill is null rather than
    // garbage.
    HxfHyperFileGroup group{};
// These two macros are the input of fill_group.inc and must be defined before it is included.
#define HXF_GROUP_NS hyper_file_group
#define HXF_GROUP_LIST "hxf_table/hyper_file.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
