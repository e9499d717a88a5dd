/*
 * Forwards a plug-in's stream calls to the hyperFile group of the host's table. There is no
 * wrapper object: `this` is the host's own stream pointer under another type, so a method only
 * recasts it and converts its arguments. Numbers go by value, times, vectors and matrices are
 * passed in place as the table's types, and strings, names, containers and GeData hand over their
 * Store(). Whole channels go through the channel group instead. The host's answers come back
 * unchanged, and the state of a stream stays with the host because HyperFile has no fields.
 */
#include "hxf_hyperfile.h"

#include "hxf_bitmaphandle.h"
#include "hxf_os.h"

namespace {
// A pure change of type, possible because a HyperFile is never constructed on this side; null
// stays null.
HxfHyperFile* H(HyperFile* h) { return reinterpret_cast<HxfHyperFile*>(h); }
// Read anew on each call, so t_HXFOS must be set before the first use of a stream.
const HxfHyperFileGroup* G() { return t_HXFOS->hyperFile; }
template <class Layer, class Boundary>
const Boundary* B(const Layer& v) {
  // Only the sizes are compared: the fields must also agree in order and type, which a change to
  // either struct has to keep.
  static_assert(sizeof(Layer) == sizeof(Boundary), "the layer's value crosses as it is");
  return reinterpret_cast<const Boundary*>(&v);
}
// The form for reading: the host writes through the result straight into the caller's variable, so
// nothing is copied back afterwards.
template <class Layer, class Boundary>
Boundary* B(Layer* v) {
  static_assert(sizeof(Layer) == sizeof(Boundary), "the layer's value crosses as it is");
  return reinterpret_cast<Boundary*>(v);
}
}  // namespace

HyperFile* HyperFile::Alloc() { return reinterpret_cast<HyperFile*>(G()->Alloc()); }
// Taken by reference so that the caller's pointer is cleared together with the stream.
void HyperFile::Free(HyperFile*& h) {
  G()->Free(H(h));
  h = nullptr;
}
Bool HyperFile::Open(int32 ident, const Filename& name, FILEOPEN mode, FILEDIALOG dialog) {
  return G()->Open(H(this), ident, name.Store(), mode, dialog);
}
Bool HyperFile::Close() { return G()->Close(H(this)); }

Bool HyperFile::WriteChar(char v) { return G()->WriteChar(H(this), v); }
Bool HyperFile::WriteUChar(UChar v) { return G()->WriteUChar(H(this), v); }
Bool HyperFile::WriteWord(int16_t v) { return G()->WriteWord(H(this), v); }
Bool HyperFile::WriteUWord(uint16_t v) { return G()->WriteUWord(H(this), v); }
Bool HyperFile::WriteLong(int32 v) { return G()->WriteLong(H(this), v); }
Bool HyperFile::WriteULong(uint32 v) { return G()->WriteULong(H(this), v); }
Bool HyperFile::WriteLLong(int64 v) { return G()->WriteLLong(H(this), v); }
Bool HyperFile::WriteLULong(uint64 v) { return G()->WriteLULong(H(this), v); }
Bool HyperFile::WriteSReal(float v) { return G()->WriteSReal(H(this), v); }
Bool HyperFile::WriteLReal(double v) { return G()->WriteLReal(H(this), v); }
Bool HyperFile::WriteBool(Bool v) { return G()->WriteBool(H(this), v); }
// Both template types are spelled out because the table's type cannot be deduced from the
// argument.
Bool HyperFile::WriteTime(const BaseTime& v) {
  return G()->WriteTime(H(this), B<BaseTime, HxfTime>(v));
}
Bool HyperFile::WriteSVector(const SVector& v) {
  return G()->WriteSVector(H(this), B<SVector, HxfSVector>(v));
}
Bool HyperFile::WriteLVector(const LVector& v) {
  return G()->WriteLVector(H(this), B<LVector, HxfVector>(v));
}
Bool HyperFile::WriteSMatrix(const SMatrix& v) {
  return G()->WriteSMatrix(H(this), B<SMatrix, HxfSMatrix>(v));
}
Bool HyperFile::WriteLMatrix(const LMatrix& v) {
  return G()->WriteLMatrix(H(this), B<LMatrix, HxfMatrix>(v));
}
Bool HyperFile::WriteString(const String& v) { return G()->WriteString(H(this), v.Store()); }
Bool HyperFile::WriteFilename(const Filename& v) { return G()->WriteFilename(H(this), v.Store()); }
Bool HyperFile::WriteContainer(const BaseContainer& v) {
  return G()->WriteContainer(H(this), v.Store());
}
Bool HyperFile::WriteGeData(const GeData& v) { return G()->WriteVariant(H(this), v.Store()); }
Bool HyperFile::WriteMemory(const void* data, int64 size) {
  return G()->WriteMemory(H(this), data, size);
}
// data is untyped, so kind alone tells the host what an element is. For 10 elements inside an
// array of 32-byte structs, stride is 32 and the last element starts at byte 288.
Bool HyperFile::WriteArray(const void* data, HYPERFILEVALUE kind, int32 stride, int32 count) {
  return G()->WriteArray(H(this), data, kind, stride, count);
}
Bool HyperFile::WriteImage(const BaseBitmap* bmp, int32 format, BaseContainer* data,
                           SAVEBIT savebits) {
  return G()->WriteImage(H(this), hxf_bitmap::H(bmp), format, hxf_bitmap::S(data), savebits);
}

Bool HyperFile::ReadChar(char* v) { return G()->ReadChar(H(this), v); }
Bool HyperFile::ReadUChar(UChar* v) { return G()->ReadUChar(H(this), v); }
Bool HyperFile::ReadWord(int16_t* v) { return G()->ReadWord(H(this), v); }
Bool HyperFile::ReadUWord(uint16_t* v) { return G()->ReadUWord(H(this), v); }
Bool HyperFile::ReadLong(int32* v) { return G()->ReadLong(H(this), v); }
Bool HyperFile::ReadULong(uint32* v) { return G()->ReadULong(H(this), v); }
Bool HyperFile::ReadLLong(int64* v) { return G()->ReadLLong(H(this), v); }
Bool HyperFile::ReadLULong(uint64* v) { return G()->ReadLULong(H(this), v); }
Bool HyperFile::ReadSReal(float* v) { return G()->ReadSReal(H(this), v); }
Bool HyperFile::ReadLReal(double* v) { return G()->ReadLReal(H(this), v); }
Bool HyperFile::ReadBool(Bool* v) { return G()->ReadBool(H(this), v); }
Bool HyperFile::ReadTime(BaseTime* v) { return G()->ReadTime(H(this), B<BaseTime, HxfTime>(v)); }
Bool HyperFile::ReadSVector(SVector* v) {
  return G()->ReadSVector(H(this), B<SVector, HxfSVector>(v));
}
Bool HyperFile::ReadLVector(LVector* v) {
  return G()->ReadLVector(H(this), B<LVector, HxfVector>(v));
}
Bool HyperFile::ReadSMatrix(SMatrix* v) {
  return G()->ReadSMatrix(H(this), B<SMatrix, HxfSMatrix>(v));
}
Bool HyperFile::ReadLMatrix(LMatrix* v) {
  return G()->ReadLMatrix(H(this), B<LMatrix, HxfMatrix>(v));
}
// The host fills the store of an existing object, so v must point to a constructed String; the
// Filename, BaseContainer and GeData reads below need the same.
Bool HyperFile::ReadString(String* v) { return G()->ReadString(H(this), v->Store()); }
Bool HyperFile::ReadFilename(Filename* v) { return G()->ReadFilename(H(this), v->Store()); }
Bool HyperFile::ReadContainer(BaseContainer* v) { return G()->ReadContainer(H(this), v->Store()); }
Bool HyperFile::ReadGeData(GeData* v) { return G()->ReadVariant(H(this), v->Store()); }
Bool HyperFile::ReadMemory(void** data, int64* size) {
  return G()->ReadMemory(H(this), data, size);
}
// capacity counts elements, not bytes. With a stride the buffer must reach to the end of the last
// element: 4 floats placed 32 bytes apart need 3 * 32 + 4 = 100 bytes.
Bool HyperFile::ReadArray(void* data, HYPERFILEVALUE kind, int32 stride, int32 capacity,
                          int32* count) {
  return G()->ReadArray(H(this), data, kind, stride, capacity, count);
}
Bool HyperFile::ReadImage(BaseBitmap* bmp) { return G()->ReadImage(H(this), hxf_bitmap::H(bmp)); }

// The table takes the channel first and the stream second, the reverse of the other calls here.
Bool HyperFile::WriteChannel(const BaseChannel* channel) {
  return t_HXFOS->channel->Write(reinterpret_cast<const HxfChannel*>(channel), H(this));
}
Bool HyperFile::ReadChannel(BaseChannel* channel) {
  return t_HXFOS->channel->Read(reinterpret_cast<HxfChannel*>(channel), H(this));
}

// The values of a chunk go between this call and WriteChunkEnd. A reader starts with
// ReadChunkStart, which yields the id and level given here.
Bool HyperFile::WriteChunkStart(int32 id, int32 level) {
  return G()->WriteChunkStart(H(this), id, level);
}
Bool HyperFile::WriteChunkEnd() { return G()->WriteChunkEnd(H(this)); }
Bool HyperFile::ReadChunkStart(int32* id, int32* level) {
  return G()->ReadChunkStart(H(this), id, level);
}
Bool HyperFile::ReadChunkEnd() { return G()->ReadChunkEnd(H(this)); }
Bool HyperFile::SkipToEndChunk() { return G()->SkipToEndChunk(H(this)); }
// Yields the kind that SkipValue takes, so a reader can step over a value it has no use for.
Bool HyperFile::ReadValueHeader(HYPERFILEVALUE* kind) {
  return G()->ReadValueHeader(H(this), kind);
}
Bool HyperFile::SkipValue(HYPERFILEVALUE kind) { return G()->SkipValue(H(this), kind); }
// The Bool answers of the other calls tell only whether they worked; the FILEERROR behind them is
// fetched here.
FILEERROR HyperFile::GetError() { return G()->GetError(H(this)); }
void HyperFile::SetError(FILEERROR error) { G()->SetError(H(this), error); }
// The table hands out a document as a plain node, so the pointer is only recast and no object is
// made here.
BaseDocument* HyperFile::GetDocument() {
  return HxfHandleOf<BaseDocument>(G()->GetDocument(H(this)));
}
int32 HyperFile::GetFileVersion() { return G()->GetFileVersion(H(this)); }

// Works from a file name, without a HyperFile from the caller. warning may be null: Store() needs
// a real String, so the host is then given null in its place.
FILEERROR ReadHyperFile(BaseDocument* doc, GeListNode* node, const Filename& name, int32 ident,
                        String* warning) {
  return G()->ReadHyperFile(HxfNodeOf(doc), HxfNodeOf(node), name.Store(), ident,
                            warning ? warning->Store() : nullptr);
}
FILEERROR WriteHyperFile(BaseDocument* doc, GeListNode* node, const Filename& name, int32 ident) {
  return G()->WriteHyperFile(HxfNodeOf(doc), HxfNodeOf(node), name.Store(), ident);
}
