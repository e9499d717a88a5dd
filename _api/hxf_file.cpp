/*
 * Passes file work to the host's function table: a method hands over its object as the host's
 * handle and returns the host's answer. Values without a host call of their own are put together
 * here: booleans from one unsigned char, strings from a count and bytes, file names from strings,
 * vectors and matrices from single reals. Each such reader mirrors its writer, so a change to one
 * side alone makes existing files unreadable. An object comes from Alloc, is opened before data
 * moves through it, and goes back through Free.
 */
#include "hxf_file.h"

#include "hxf_memory.h"
#include "hxf_os.h"

namespace {

// The object is the host's own handle under another type, as Alloc shows, so this cast changes the
// type and nothing else.
HxfBaseFile* H(BaseFile* f) { return reinterpret_cast<HxfBaseFile*>(f); }
// Looked up afresh on every call, so t_HXFOS and its file group must be set before the first file
// method runs.
const HxfFileGroup* G() { return t_HXFOS->file; }

// These overloads choose the width from the component type, which lets one template below serve
// both float and double values.
Bool writeReal(BaseFile* f, float v) { return f->WriteSReal(v); }
Bool writeReal(BaseFile* f, double v) { return f->WriteLReal(v); }
Bool readReal(BaseFile* f, float* v) { return f->ReadSReal(v); }
Bool readReal(BaseFile* f, double* v) { return f->ReadLReal(v); }

template <class Vector>
Bool writeVector(BaseFile* f, const Vector& v) {
  return writeReal(f, v.x) && writeReal(f, v.y) && writeReal(f, v.z);
}
// Components are stored as they arrive: if y fails, x already holds its new value and z its old
// one, so discard the target on false.
template <class Vector>
Bool readVector(BaseFile* f, Vector* v) {
  return readReal(f, &v->x) && readReal(f, &v->y) && readReal(f, &v->z);
}
// The order in the file is off, v1, v2, v3, twelve reals in all; readMatrix relies on it.
template <class Matrix>
Bool writeMatrix(BaseFile* f, const Matrix& m) {
  return writeVector(f, m.off) && writeVector(f, m.v1) && writeVector(f, m.v2) &&
         writeVector(f, m.v3);
}
template <class Matrix>
Bool readMatrix(BaseFile* f, Matrix* m) {
  return readVector(f, &m->off) && readVector(f, &m->v1) && readVector(f, &m->v2) &&
         readVector(f, &m->v3);
}

}  // namespace

BaseFile* BaseFile::Alloc() { return reinterpret_cast<BaseFile*>(G()->Alloc()); }
void BaseFile::Free(BaseFile*& f) {
  G()->Free(H(f));
  f = nullptr;
}
Bool BaseFile::Open(const Filename& name, FILEOPEN mode, FILEDIALOG dialog, BYTEORDER order,
                    int32 type, int32 creator) {
  return G()->Open(H(this), name.Store(), mode, dialog, order, type, creator);
}
Bool BaseFile::Close() { return G()->Close(H(this)); }
void BaseFile::SetOrder(BYTEORDER order) { G()->SetOrder(H(this), order); }
int64 BaseFile::ReadBytes(void* data, int64 len, Bool justTry) {
  return G()->ReadBytes(H(this), data, len, justTry);
}
// The same host call as ReadBytes, with justTry fixed to 1.
int64 BaseFile::TryReadBytes(void* data, int64 len) {
  return G()->ReadBytes(H(this), data, len, 1);
}
Bool BaseFile::WriteBytes(const void* data, int64 len) {
  return G()->WriteBytes(H(this), data, len);
}
Bool BaseFile::Seek(int64 pos, FILESEEK mode) { return G()->Seek(H(this), pos, mode); }
int64 BaseFile::GetPosition() { return G()->GetPosition(H(this)); }
int64 BaseFile::GetLength() { return G()->GetLength(H(this)); }
FILEERROR BaseFile::GetError() { return G()->GetError(H(this)); }
void BaseFile::SetError(FILEERROR error) { G()->SetError(H(this), error); }

Bool BaseFile::ReadChar(char* v) { return G()->ReadChar(H(this), v); }
Bool BaseFile::ReadUChar(UChar* v) { return G()->ReadUChar(H(this), v); }
Bool BaseFile::ReadWord(int16_t* v) { return G()->ReadWord(H(this), v); }
Bool BaseFile::ReadUWord(uint16_t* v) { return G()->ReadUWord(H(this), v); }
Bool BaseFile::ReadLong(int32* v) { return G()->ReadLong(H(this), v); }
Bool BaseFile::ReadULong(uint32* v) { return G()->ReadULong(H(this), v); }
Bool BaseFile::ReadLLong(int64* v) { return G()->ReadLLong(H(this), v); }
Bool BaseFile::ReadSReal(float* v) { return G()->ReadSReal(H(this), v); }
Bool BaseFile::ReadLReal(double* v) { return G()->ReadLReal(H(this), v); }
Bool BaseFile::WriteChar(char v) { return G()->WriteChar(H(this), v); }
Bool BaseFile::WriteUChar(UChar v) { return G()->WriteUChar(H(this), v); }
Bool BaseFile::WriteWord(int16_t v) { return G()->WriteWord(H(this), v); }
Bool BaseFile::WriteUWord(uint16_t v) { return G()->WriteUWord(H(this), v); }
Bool BaseFile::WriteLong(int32 v) { return G()->WriteLong(H(this), v); }
Bool BaseFile::WriteULong(uint32 v) { return G()->WriteULong(H(this), v); }
Bool BaseFile::WriteLLong(int64 v) { return G()->WriteLLong(H(this), v); }
Bool BaseFile::WriteSReal(float v) { return G()->WriteSReal(H(this), v); }
Bool BaseFile::WriteLReal(double v) { return G()->WriteLReal(H(this), v); }

// Any nonzero byte counts as true; on a failed read *v keeps its value.
Bool BaseFile::ReadBool(Bool* v) {
  UChar byte = 0;
  if (!ReadUChar(&byte)) return false;
  *v = byte != 0;
  return true;
}
Bool BaseFile::WriteBool(Bool v) { return WriteUChar(v ? 1 : 0); }

// The count includes the closing zero: "abc" is stored as 4 and then four bytes, an empty string
// as 1 and one zero byte.
Bool BaseFile::WriteString(const String& s) {
  int32 n = s.GetTextLength(0) + 1;
  char* buffer = static_cast<char*>(GeBlockAlloc(n));
  if (!buffer) {
    // This failure arises outside the host's file calls, so it is recorded here for GetError to
    // report.
    SetError(FILEERROR_OUTOFMEMORY);
    return false;
  }
  s.GetText(buffer, n, 0);
  Bool ok = WriteLong(n) && WriteBytes(buffer, n);
  GeFree(buffer);
  return ok;
}

Bool BaseFile::ReadString(String* s) {
  int32 n = 0;
  if (!ReadLong(&n)) return false;
  // WriteString never produces a zero count, but it is accepted as an empty string with no bytes
  // following.
  if (n == 0) {
    s->SetText("", 0, 0);
    return true;
  }
  // A count below zero or beyond the end of the file is damage: nothing is allocated for it.
  if (n < 0 || n > GetLength() - GetPosition()) {
    // The position is already past the count: in a 20-byte file whose count starts at 0, 16 bytes
    // remain, so 16 is accepted and 17 refused.
    SetError(FILEERROR_WRONG_VALUE);
    return false;
  }
  char* buffer = static_cast<char*>(GeBlockAlloc(n));
  if (!buffer) {
    SetError(FILEERROR_OUTOFMEMORY);
    return false;
  }
  // A short read is a failure, and s then keeps its old text.
  Bool ok = ReadBytes(buffer, n) == n;
  // Leaves out the closing zero: a count of 4 gives three characters.
  if (ok) s->SetText(buffer, n - 1, 0);
  GeFree(buffer);
  return ok;
}

Bool BaseFile::WriteFilename(const Filename& f) { return WriteString(f.GetString()); }
// Reads into a local string first, so f changes only once the whole path has arrived.
Bool BaseFile::ReadFilename(Filename* f) {
  String path;
  if (!ReadString(&path)) return false;
  f->SetString(path);
  return true;
}

Bool BaseFile::ReadSVector(SVector* v) { return readVector(this, v); }
Bool BaseFile::WriteSVector(const SVector& v) { return writeVector(this, v); }
Bool BaseFile::ReadLVector(LVector* v) { return readVector(this, v); }
Bool BaseFile::WriteLVector(const LVector& v) { return writeVector(this, v); }
Bool BaseFile::ReadSMatrix(SMatrix* m) { return readMatrix(this, m); }
Bool BaseFile::WriteSMatrix(const SMatrix& m) { return writeMatrix(this, m); }
Bool BaseFile::ReadLMatrix(LMatrix* m) { return readMatrix(this, m); }
Bool BaseFile::WriteLMatrix(const LMatrix& m) { return writeMatrix(this, m); }

AESFile* AESFile::Alloc() { return reinterpret_cast<AESFile*>(G()->AESAlloc()); }
// Allocation has its own AES entry, but release goes through the same host call as for a plain
// file.
void AESFile::Free(AESFile*& f) {
  G()->Free(H(f));
  f = nullptr;
}
Bool AESFile::Open(const Filename& name, const char* key, int32 keyBits, int32 blockSize,
                   uint32 flags, FILEOPEN mode, FILEDIALOG dialog, BYTEORDER order, int32 type,
                   int32 creator) {
  return G()->AESOpen(H(this), name.Store(), key, keyBits, blockSize, flags, mode, dialog, order,
                      type, creator);
}
// Works from the two names and the key alone, without an open file object.
Bool AESFile::CheckEncryption(const Filename& encrypted, const Filename& plain, const char* key,
                              int32 keyBits, int32 blockSize) {
  return G()->AESCheckEncryption(encrypted.Store(), plain.Store(), key, keyBits, blockSize);
}
