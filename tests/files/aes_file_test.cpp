// AESFile: contents encrypted on disk, opened only with the right key.
#include <algorithm>

#include "files_fixture.h"
#include "hxf_file.h"

namespace {

using AesFileTest = FilesTest;

// 32 characters, enough for the longest key of 256 bits. The same text is passed for the shorter
// lengths too.
constexpr char kKey[] = "0123456789abcdef0123456789abcdef";
// Differs from the first key in its first character only, so any length taken from the front gives
// a different key.
constexpr char kOtherKey[] = "X123456789abcdef0123456789abcdef";

// The chain stops at the first step that fails, and the file is freed either way. Close is part of
// the result, since a failure to write out the contents may show only there.
bool WriteSecret(const Filename& name, const char* key, int32 bits) {
  AESFile* f = AESFile::Alloc();
  bool ok = f->Open(name, key, bits, 16, 0, FILEOPEN_WRITE, FILEDIALOG_NONE) &&
            f->WriteString(String("the secret text")) && f->WriteLong(1234) && f->Close();
  AESFile::Free(f);
  return ok;
}

bool Contains(const ByteList& bytes, const std::string& text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

TEST_F(AesFileTest, RoundTripWithEveryKeyLength) {
  for (int32 bits : {128, 192, 256}) {
    SCOPED_TRACE(bits);
    ASSERT_TRUE(WriteSecret(At("s"), kKey, bits));
    // Looks at the raw bytes on disk, where no part of the text may be readable.
    EXPECT_FALSE(Contains(ReadFile("s"), "secret"));
    AESFile* f = AESFile::Alloc();
    ASSERT_TRUE(f->Open(At("s"), kKey, bits, 16, 0, FILEOPEN_READ, FILEDIALOG_NONE));
    String text;
    int32 n = 0;
    EXPECT_TRUE(f->ReadString(&text) && f->ReadLong(&n));
    EXPECT_EQ(Text(text), "the secret text");
    EXPECT_EQ(n, 1234);
    // Text and number take 24 bytes: a count of 4, 15 characters with a zero, and 4 more. That is
    // no multiple of the 16-byte block, so the file must end at its true length and not hand out
    // padding as data.
    EXPECT_FALSE(f->ReadLong(&n));
    EXPECT_EQ(f->GetError(), FILEERROR_READ);
    AESFile::Free(f);
  }
}

TEST_F(AesFileTest, AWrongKeyOrDamagedContentsFailCleanly) {
  ASSERT_TRUE(WriteSecret(At("s"), kKey, 256));
  ByteList sealed = ReadFile("s");
  ByteList damaged = sealed;
  // One flipped bit in the middle is enough: the damage has to be noticed on opening, before
  // anything is read.
  damaged[damaged.size() / 2] ^= 1;
  WriteFile("damaged", damaged);
  WriteFile("cut", ByteList(sealed.begin(), sealed.begin() + 20));
  WriteFile("plain", "not encrypted at all, just text");
  WriteFile("empty", "");
  struct Case {
    const char* name;
    const char* key;
    int32 bits;
  };
  // The second case has the right key text but the wrong number of bits, which must fail just like
  // another key.
  const Case cases[] = {{"s", kOtherKey, 256}, {"s", kKey, 128},     {"damaged", kKey, 256},
                        {"cut", kKey, 256},    {"plain", kKey, 256}, {"empty", kKey, 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << " " << c.bits);
    AESFile* f = AESFile::Alloc();
    EXPECT_FALSE(f->Open(At(c.name), c.key, c.bits, 16, 0, FILEOPEN_READ, FILEDIALOG_NONE));
    // All six cases give the same error, so a caller can't tell a wrong key from damaged, cut,
    // plain or empty contents.
    EXPECT_EQ(f->GetError(), FILEERROR_WRONG_KEY);
    int32 n = 0;
    EXPECT_FALSE(f->ReadLong(&n));
    AESFile::Free(f);
  }
  // The failed attempts opened this file twice and must not have changed a byte of it.
  EXPECT_EQ(ReadFile("s"), sealed);
}

TEST_F(AesFileTest, KeysOfNoCipherAreRefused) {
  struct Case {
    const char* key;
    int32 bits, block;
    uint32 flags;
  };
  // The first three have a bit count other than 128, 192 or 256; the others have a block size
  // other than 16, no key, and flags that are not 0.
  const Case cases[] = {{kKey, 100, 16, 0}, {kKey, 0, 16, 0},      {kKey, -128, 16, 0},
                        {kKey, 128, 8, 0},  {nullptr, 128, 16, 0}, {kKey, 128, 16, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bits << " " << c.block);
    AESFile* f = AESFile::Alloc();
    EXPECT_FALSE(
        f->Open(At("k"), c.key, c.bits, c.block, c.flags, FILEOPEN_WRITE, FILEDIALOG_NONE));
    EXPECT_EQ(f->GetError(), FILEERROR_INVALID);
    AESFile::Free(f);
  }
  // The arguments are checked before the file is created, so a refused open leaves nothing behind.
  EXPECT_FALSE(fs::exists(dir / "k"));
}

TEST_F(AesFileTest, CheckEncryptionComparesWithThePlainFile) {
  WriteFile("plain", "exact plain bytes");
  AESFile* f = AESFile::Alloc();
  ASSERT_TRUE(f->Open(At("sealed"), kKey, 128, 16, 0, FILEOPEN_WRITE, FILEDIALOG_NONE));
  // 17 bytes are one more than a block, which brings a partly filled second block into the
  // comparison.
  EXPECT_TRUE(f->WriteBytes("exact plain bytes", 17));
  AESFile::Free(f);  // released without Close: the contents are still written
  // Only the last byte differs, and it lies in the second block, so comparing the first block
  // alone would not find it.
  WriteFile("other", "exact plain byteS");
  EXPECT_TRUE(AESFile::CheckEncryption(At("sealed"), At("plain"), kKey, 128, 16));
  EXPECT_FALSE(AESFile::CheckEncryption(At("sealed"), At("other"), kKey, 128, 16));
  EXPECT_FALSE(AESFile::CheckEncryption(At("sealed"), At("plain"), kOtherKey, 128, 16));
  EXPECT_FALSE(AESFile::CheckEncryption(At("missing"), At("plain"), kKey, 128, 16));
}

TEST_F(AesFileTest, APlainOpenAfterwardsLeavesTheSealedFileAlone) {
  ASSERT_TRUE(WriteSecret(At("s"), kKey, 128));
  const ByteList sealed = ReadFile("s");
  AESFile* f = AESFile::Alloc();
  // Opened for writing as well, but with the wrong key: the object must not remember this file as
  // one to write out later.
  EXPECT_FALSE(f->Open(At("s"), kOtherKey, 128, 16, 0, FILEOPEN_READWRITE, FILEDIALOG_NONE));
  ASSERT_TRUE(f->Open(At("s"), kKey, 128, 16, 0, FILEOPEN_READ, FILEDIALOG_NONE));
  // The same file object opened as a plain file: nothing of the encrypted contents is written.
  BaseFile* plain = f;
  // The base pointer selects the Open that takes no key. What the object kept from the encrypted
  // file has to be dropped here, or it could end up in either file on Close.
  ASSERT_TRUE(plain->Open(At("other"), FILEOPEN_WRITE, FILEDIALOG_NONE));
  EXPECT_TRUE(plain->WriteLong(5));
  EXPECT_TRUE(plain->Close());
  AESFile::Free(f);
  EXPECT_EQ(ReadFile("s"), sealed);
  // With no order given, the number is written big-endian.
  EXPECT_EQ(ReadFile("other"), (ByteList{0, 0, 0, 5}));
}

TEST_F(AesFileTest, TheKeyNeverReachesTheJournal) {
  AESFile* f = AESFile::Alloc();
  EXPECT_FALSE(f->Open(At("no/such/folder/s"), kKey, 256, 16, 0, FILEOPEN_WRITE, FILEDIALOG_ANY));
  AESFile::Free(f);
  // The failed open must have been reported, or the search below would prove little.
  ASSERT_FALSE(host.journal().events("error").empty());
  for (const auto& e : host.journal().events())
    EXPECT_EQ(e.fields.dump().find(kKey), std::string::npos);
}

}  // namespace
