// File group: BaseFile and AESFile.
#include "../files/encrypted_file.h"
#include "../files/memory_files.h"
#include "../hosting/host.h"
#include "file_reports.h"
#include "groups.h"
#include "handles.h"
#include "stores.h"

namespace hexaform {

// Hands the outcome on unchanged and adds a message in one case only: the open failed with
// FILEERROR_OPEN and the plug-in asked for FILEDIALOG_ANY. Other failures stay silent and are left
// for GetError.
bool reportedOpen(bool opened, int32 error, const HxfFilenameStore* name, int32 dialog) {
  if (!opened && error == FILEERROR_OPEN && dialog == FILEDIALOG_ANY)
    Host::current().error("cannot open the file " + (name ? pathOf(name) : std::string()));
  return opened;
}

namespace file_group {

HxfBaseFile* Alloc() { return handleOf(new ByteFile); }
// Also receives the handles of AESAlloc, which are deleted here through a ByteFile pointer; that
// relies on ByteFile having a virtual destructor.
void Free(HxfBaseFile* f) { delete objectOf(f); }
Bool Open(HxfBaseFile* f, const HxfFilenameStore* name, int32 mode, int32 dialog, int32 order,
          int32, int32) {
  ByteFile* file = objectOf(f);
  const bool opened = file->open(fileNameIn(name), mode, order);
  return reportedOpen(opened, file->error(), name, dialog);
}
Bool Close(HxfBaseFile* f) { return objectOf(f)->close(); }
void SetOrder(HxfBaseFile* f, int32 order) { objectOf(f)->setOrder(order); }
int64 ReadBytes(HxfBaseFile* f, void* data, int64 len, Bool justTry) {
  return objectOf(f)->readBytes(data, len, justTry);
}
Bool WriteBytes(HxfBaseFile* f, const void* data, int64 len) {
  return objectOf(f)->writeBytes(data, len);
}
Bool Seek(HxfBaseFile* f, int64 pos, int32 mode) { return objectOf(f)->seek(pos, mode); }
int64 GetPosition(HxfBaseFile* f) { return objectOf(f)->position(); }
int64 GetLength(HxfBaseFile* f) { return objectOf(f)->length(); }
int32 GetError(HxfBaseFile* f) { return objectOf(f)->error(); }
void SetError(HxfBaseFile* f, int32 error) { objectOf(f)->setError(error); }

// Makes a Read and a Write entry for each number type. The type fixes how many bytes move: Word
// makes ReadWord and WriteWord on two bytes. The names have to match the table's list.
#define HXF_FILE_NUMBER(Name, Type)                                               \
  Bool Read##Name(HxfBaseFile* f, Type* v) { return objectOf(f)->readNumber(v); } \
  Bool Write##Name(HxfBaseFile* f, Type v) { return objectOf(f)->writeNumber(v); }
HXF_FILE_NUMBER(Char, char)
HXF_FILE_NUMBER(UChar, unsigned char)
HXF_FILE_NUMBER(Word, int16_t)
HXF_FILE_NUMBER(UWord, uint16_t)
HXF_FILE_NUMBER(Long, int32)
HXF_FILE_NUMBER(ULong, uint32)
HXF_FILE_NUMBER(LLong, int64)
HXF_FILE_NUMBER(SReal, float)
HXF_FILE_NUMBER(LReal, double)
#undef HXF_FILE_NUMBER

HxfBaseFile* AESAlloc() { return handleOf(new EncryptedFile); }
Bool AESOpen(HxfBaseFile* f, const HxfFilenameStore* name, const char* key, int32 keyBits,
             int32 blockSize, uint32 flags, int32 mode, int32 dialog, int32 order, int32, int32) {
  // The cast is unchecked, so the handle must come from AESAlloc and not from Alloc.
  auto* file = static_cast<EncryptedFile*>(objectOf(f));
  std::optional<AesKey> aes = AesKey::from(key, keyBits, blockSize);
  if (!aes || flags != 0 || !name) {
    // Unusable arguments also end whatever the handle had open before, so later reads cannot
    // continue on the old file. The error is set after closing so that it is the one GetError
    // finds.
    file->close();
    file->setError(FILEERROR_INVALID);
    return false;
  }
  const bool opened = file->openEncrypted(fileNameIn(name), *aes, mode, order);
  return reportedOpen(opened, file->error(), name, dialog);
}
// Decrypts the first file in memory and compares it with the whole second one. False may mean a
// difference, an unusable key or a file that could not be loaded; the caller learns only that
// equality was not shown.
Bool AESCheckEncryption(const HxfFilenameStore* encrypted, const HxfFilenameStore* plain,
                        const char* key, int32 keyBits, int32 blockSize) {
  std::optional<AesKey> aes = AesKey::from(key, keyBits, blockSize);
  std::optional<Bytes> sealed = encrypted ? loadAll(fileNameIn(encrypted)) : std::nullopt;
  std::optional<Bytes> expected = plain ? loadAll(fileNameIn(plain)) : std::nullopt;
  if (!aes || !sealed || !expected) return false;
  std::optional<Bytes> opened = decrypt(*sealed, *aes);
  return opened && *opened == *expected;
}

}  // namespace file_group

template <>
const HxfFileGroup* hostGroup<HxfFileGroup>() {
  // Filled once, on first use; value initialisation comes first, so an entry that the list does
  // not set does not hold a stray address.
  static const HxfFileGroup filled = [] {
    HxfFileGroup group{};
#define HXF_GROUP_NS file_group
#define HXF_GROUP_LIST "hxf_table/file.inc"
#include "fill_group.inc"
    return group;
  }();
  return &filled;
}

}  // namespace hexaform
