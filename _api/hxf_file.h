// BaseFile: the host's byte-stream file, with a byte order and an error state. AESFile: a
// BaseFile whose contents the host encrypts with the caller's key.
#ifndef HXF_FILE_H
#define HXF_FILE_H

#include "hxf_filename.h"
#include "hxf_matrix.h"

typedef int32 FILEOPEN;
typedef int32 FILEDIALOG;
typedef int32 BYTEORDER;
typedef int32 FILESEEK;
typedef int32 FILEERROR;

class BaseFile {
 public:
  static BaseFile* Alloc();
  static void Free(BaseFile*& f);

  Bool Open(const Filename& name, FILEOPEN mode = FILEOPEN_READ, FILEDIALOG dialog = FILEDIALOG_ANY,
            BYTEORDER order = BYTEORDER_BIG_ENDIAN, int32 type = 0, int32 creator = 0);
  Bool Close();
  void SetOrder(BYTEORDER order);
  // The number of bytes read; fewer than len sets the error unless just trying.
  int64 ReadBytes(void* data, int64 len, Bool justTry = false);
  int64 TryReadBytes(void* data, int64 len);
  Bool WriteBytes(const void* data, int64 len);
  Bool Seek(int64 pos, FILESEEK mode = FILESEEK_RELATIVE);
  int64 GetPosition();
  int64 GetLength();
  FILEERROR GetError();
  void SetError(FILEERROR error);

  Bool ReadChar(char* v);
  Bool ReadUChar(UChar* v);
  Bool ReadWord(int16_t* v);
  Bool ReadUWord(uint16_t* v);
  Bool ReadLong(int32* v);
  Bool ReadULong(uint32* v);
  Bool ReadLLong(int64* v);
  Bool ReadSReal(float* v);
  Bool ReadLReal(double* v);
  Bool WriteChar(char v);
  Bool WriteUChar(UChar v);
  Bool WriteWord(int16_t v);
  Bool WriteUWord(uint16_t v);
  Bool WriteLong(int32 v);
  Bool WriteULong(uint32 v);
  Bool WriteLLong(int64 v);
  Bool WriteSReal(float v);
  Bool WriteLReal(double v);

  // Composites of the layer: a Bool is one byte, a String its length with the terminating
  // zero as an int32 and then those bytes, a Filename its path as a String; vectors and
  // matrices their components in storage order.
  Bool ReadBool(Bool* v);
  Bool WriteBool(Bool v);
  Bool ReadString(String* s);
  Bool WriteString(const String& s);
  Bool ReadFilename(Filename* f);
  Bool WriteFilename(const Filename& f);
  Bool ReadSVector(SVector* v);
  Bool WriteSVector(const SVector& v);
  Bool ReadLVector(LVector* v);
  Bool WriteLVector(const LVector& v);
  Bool ReadSMatrix(SMatrix* m);
  Bool WriteSMatrix(const SMatrix& m);
  Bool ReadLMatrix(LMatrix* m);
  Bool WriteLMatrix(const LMatrix& m);

  BaseFile() = delete;
  BaseFile(const BaseFile&) = delete;
};

class AESFile : public BaseFile {
 public:
  static AESFile* Alloc();
  static void Free(AESFile*& f);

  // `key` holds keyBits / 8 bytes (128, 192 or 256 bits); `blockSize` is 16.
  Bool Open(const Filename& name, const char* key, int32 keyBits, int32 blockSize, uint32 flags,
            FILEOPEN mode = FILEOPEN_READ, FILEDIALOG dialog = FILEDIALOG_ANY,
            BYTEORDER order = BYTEORDER_BIG_ENDIAN, int32 type = 0, int32 creator = 0);
  // True when `encrypted` opens with the key and holds exactly the bytes of `plain`.
  static Bool CheckEncryption(const Filename& encrypted, const Filename& plain, const char* key,
                              int32 keyBits, int32 blockSize);
};

#endif
