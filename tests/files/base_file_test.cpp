// BaseFile: numbers in both byte orders, the layer's composites in their exact bytes, and the
// error states of a file.
#include <cstring>
#include <functional>

#include "files_fixture.h"
#include "hxf_file.h"

namespace {

using BaseFileTest = FilesTest;

// The bytes of a number in big-endian order, reversed for little-endian.
template <class T>
ByteList BytesOf(T v, BYTEORDER order) {
  // memcpy gives the bytes as they lie in memory, which this takes to be little-endian: 0x01020304
  // is 04 03 02 01 there, and the reversal for big-endian makes it 01 02 03 04.
  ByteList bytes(sizeof(T));
  std::memcpy(bytes.data(), &v, sizeof(T));
  if (order == BYTEORDER_BIG_ENDIAN) std::reverse(bytes.begin(), bytes.end());
  return bytes;
}
// Takes the first list by value and extends that copy, so expected contents can be put together
// from pieces in one expression.
ByteList operator+(ByteList a, const ByteList& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Writes with `write` into a fresh file in `order` and answers the bytes on disk.
ByteList Written(const Filename& name, BYTEORDER order,
                 const std::function<Bool(BaseFile*)>& write) {
  BaseFile* f = BaseFile::Alloc();
  EXPECT_TRUE(f->Open(name, FILEOPEN_WRITE, FILEDIALOG_NONE, order));
  EXPECT_TRUE(write(f));
  EXPECT_EQ(f->GetError(), FILEERROR_NONE);
  // Closed before the bytes are read, as part of them may still be buffered until then.
  EXPECT_TRUE(f->Close());
  BaseFile::Free(f);
  // Free takes the pointer by reference and clears it.
  EXPECT_EQ(f, nullptr);
  // Read with a standard stream and not with BaseFile, so a mistake made alike in writing and
  // reading can't cancel itself out.
  std::ifstream in(Text(name), std::ios::binary);
  return ByteList(std::istreambuf_iterator<char>(in), {});
}

// Opens name for reading in `order`; the caller frees the file.
BaseFile* Reading(const Filename& name, BYTEORDER order) {
  BaseFile* f = BaseFile::Alloc();
  EXPECT_TRUE(f->Open(name, FILEOPEN_READ, FILEDIALOG_NONE, order));
  return f;
}

TEST_F(BaseFileTest, NumbersFollowTheByteOrder) {
  for (BYTEORDER order : {BYTEORDER_BIG_ENDIAN, BYTEORDER_LITTLE_ENDIAN}) {
    SCOPED_TRACE(order);
    ByteList bytes = Written(At("n"), order, [](BaseFile* f) {
      // The bytes within each of the larger whole numbers all differ, so any two of them swapped
      // would show.
      return f->WriteLong(0x01020304) && f->WriteWord(-2) && f->WriteLLong(0x0A0B0C0D0E0F1011) &&
             f->WriteLReal(0.1) && f->WriteSReal(-3.5f) && f->WriteUChar(0xFE);
    });
    // The pieces follow each other without padding: 4, 2, 8, 8, 4 and 1 bytes, 27 in all.
    EXPECT_EQ(bytes, BytesOf<int32>(0x01020304, order) + BytesOf<int16_t>(-2, order) +
                         BytesOf<int64>(0x0A0B0C0D0E0F1011, order) + BytesOf(0.1, order) +
                         BytesOf(-3.5f, order) + ByteList{0xFE});
    BaseFile* f = Reading(At("n"), order);
    int32 l = 0;
    int16_t w = 0;
    int64 ll = 0;
    double d = 0;
    float s = 0;
    UChar c = 0;
    EXPECT_TRUE(f->ReadLong(&l) && f->ReadWord(&w) && f->ReadLLong(&ll) && f->ReadLReal(&d) &&
                f->ReadSReal(&s) && f->ReadUChar(&c));
    EXPECT_EQ(l, 0x01020304);
    EXPECT_EQ(w, -2);
    EXPECT_EQ(ll, 0x0A0B0C0D0E0F1011);
    EXPECT_EQ(d, 0.1);
    EXPECT_EQ(s, -3.5f);
    EXPECT_EQ(c, 0xFE);
    BaseFile::Free(f);
  }
}

TEST_F(BaseFileTest, CompositesHaveTheirLayoutAndReadBack) {
  // Each composite is checked twice: write must give exactly the bytes of expected for that order,
  // and readBack must get the values out again and stop at the end of the file.
  struct Case {
    const char* what;
    std::function<Bool(BaseFile*)> write;
    std::function<ByteList(BYTEORDER)> expected;
    std::function<void(BaseFile*)> readBack;
  };
  const Case cases[] = {
      {"empty string", [](BaseFile* f) { return f->WriteString(String()); },
       [](BYTEORDER o) { return BytesOf<int32>(1, o) + ByteList{0}; },
       [](BaseFile* f) {
         // Filled beforehand, so the read has to empty it and can't pass by leaving it alone.
         String s("not empty");
         EXPECT_TRUE(f->ReadString(&s));
         EXPECT_EQ(Text(s), "");
       }},
      {"string", [](BaseFile* f) { return f->WriteString(String("H\xC3\xA9!")); },
       [](BYTEORDER o) {
         // The count is in bytes and includes the closing zero: H, two bytes for the accented
         // letter, the exclamation mark and the zero make 5, although the text has three
         // characters.
         return BytesOf<int32>(5, o) + ByteList{'H', 0xC3, 0xA9, '!', 0};
       },
       [](BaseFile* f) {
         String s;
         EXPECT_TRUE(f->ReadString(&s));
         EXPECT_EQ(Text(s), "H\xC3\xA9!");
       }},
      {"file name", [](BaseFile* f) { return f->WriteFilename(Filename("a/b.x")); },
       [](BYTEORDER o) { return BytesOf<int32>(6, o) + ByteList{'a', '/', 'b', '.', 'x', 0}; },
       [](BaseFile* f) {
         Filename name;
         EXPECT_TRUE(f->ReadFilename(&name));
         EXPECT_EQ(Text(name), "a/b.x");
       }},
      {"bools",
       [](BaseFile* f) { return f->WriteBool(true) && f->WriteBool(false) && f->WriteBool(7); },
       [](BYTEORDER) {
         // Any true value is stored as 1, so the 7 does not reach the file.
         return ByteList{1, 0, 1};
       },
       [](BaseFile* f) {
         // Each variable starts with the opposite of what is expected, so a read that does nothing
         // is noticed.
         Bool a = false, b = true, c = false;
         EXPECT_TRUE(f->ReadBool(&a) && f->ReadBool(&b) && f->ReadBool(&c));
         EXPECT_TRUE(a);
         EXPECT_FALSE(b);
         EXPECT_TRUE(c);
       }},
      {"vectors",
       [](BaseFile* f) {
         // The first vector holds 4-byte floats and the second 8-byte doubles, so the two take 12
         // and 24 bytes.
         return f->WriteSVector(SVector{1.5f, -2.0f, 3.25f}) &&
                f->WriteLVector(LVector{0.1, 0.2, -0.3});
       },
       [](BYTEORDER o) {
         return BytesOf(1.5f, o) + BytesOf(-2.0f, o) + BytesOf(3.25f, o) + BytesOf(0.1, o) +
                BytesOf(0.2, o) + BytesOf(-0.3, o);
       },
       [](BaseFile* f) {
         SVector s;
         LVector l;
         EXPECT_TRUE(f->ReadSVector(&s) && f->ReadLVector(&l));
         EXPECT_EQ(s.z, 3.25f);
         EXPECT_EQ(l.x, 0.1);
         EXPECT_EQ(l.z, -0.3);
       }},
      {"matrices",
       [](BaseFile* f) {
         // Numbered in the order of the members, so the file shows their sequence: off comes
         // first, then v1, v2 and v3. That is why v2.y reads back as 8.
         SMatrix s{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
         LMatrix l{{-1, -2, -3}, {-4, -5, -6}, {-7, -8, -9}, {-10, -11, -12}};
         return f->WriteSMatrix(s) && f->WriteLMatrix(l);
       },
       [](BYTEORDER o) {
         ByteList bytes;
         for (int i = 1; i <= 12; ++i) bytes = bytes + BytesOf(float(i), o);
         for (int i = 1; i <= 12; ++i) bytes = bytes + BytesOf(double(-i), o);
         return bytes;
       },
       [](BaseFile* f) {
         SMatrix s;
         LMatrix l;
         EXPECT_TRUE(f->ReadSMatrix(&s) && f->ReadLMatrix(&l));
         EXPECT_EQ(s.off.x, 1.0f);
         EXPECT_EQ(s.v2.y, 8.0f);
         EXPECT_EQ(s.v3.z, 12.0f);
         EXPECT_EQ(l.v1.x, -4.0);
         EXPECT_EQ(l.v3.z, -12.0);
       }},
  };
  for (BYTEORDER order : {BYTEORDER_BIG_ENDIAN, BYTEORDER_LITTLE_ENDIAN}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.what << " in order " << order);
      EXPECT_EQ(Written(At("c"), order, c.write), c.expected(order));
      BaseFile* f = Reading(At("c"), order);
      c.readBack(f);
      // Reading must use up exactly what was written; bytes left over would shift everything
      // stored after a composite.
      EXPECT_EQ(f->GetPosition(), f->GetLength());
      EXPECT_EQ(f->GetError(), FILEERROR_NONE);
      BaseFile::Free(f);
    }
  }
}

TEST_F(BaseFileTest, AZeroCountReadsAsAnEmptyTextAndNothingMore) {
  // An empty text is written with a count of 1 and a zero byte, so a count of 0 is something
  // WriteString does not produce, but reading has to accept it.
  WriteFile("zero", ByteList{0, 0, 0, 0, 0x2A});
  BaseFile* f = Reading(At("zero"), BYTEORDER_BIG_ENDIAN);
  String s("old");
  EXPECT_TRUE(f->ReadString(&s));
  EXPECT_EQ(Text(s), "");
  // Only the count is consumed. Had a closing zero been expected, 0x2A would be gone for the next
  // read.
  EXPECT_EQ(f->GetPosition(), 4);
  UChar next = 0;
  EXPECT_TRUE(f->ReadUChar(&next));
  EXPECT_EQ(next, 0x2A);
  BaseFile::Free(f);
}

TEST_F(BaseFileTest, ABoolByteOfTwoReadsAsTrue) {
  WriteFile("two", ByteList{2});
  BaseFile* f = Reading(At("two"), BYTEORDER_LITTLE_ENDIAN);
  Bool b = false;
  EXPECT_TRUE(f->ReadBool(&b));
  // Compared with true itself: the byte 2 must not be passed on as the value 2.
  EXPECT_EQ(b, true);
  BaseFile::Free(f);
}

TEST_F(BaseFileTest, ADamagedStringCountIsRefusedWithoutAllocating) {
  struct Case {
    const char* what;
    ByteList bytes;
  };
  // The second count claims 2147483647 bytes where only two follow. It has to be checked against
  // the rest of the file before a buffer of that size is asked for.
  const Case cases[] = {
      {"negative", BytesOf<int32>(-5, BYTEORDER_BIG_ENDIAN) + ByteList{'a', 'b'}},
      {"beyond the end", BytesOf<int32>(0x7FFFFFFF, BYTEORDER_BIG_ENDIAN) + ByteList{'a', 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("bad", c.bytes);
    BaseFile* f = Reading(At("bad"), BYTEORDER_BIG_ENDIAN);
    int64 before = host.memory().allocations();
    String s("kept");
    EXPECT_FALSE(f->ReadString(&s));
    EXPECT_EQ(f->GetError(), FILEERROR_WRONG_VALUE);
    // The caller's string is replaced only by a read that succeeds.
    EXPECT_EQ(Text(s), "kept");
    EXPECT_EQ(host.memory().allocations(), before);
    BaseFile::Free(f);
  }
}

TEST_F(BaseFileTest, AStringWithoutMemoryFailsWithTheOutOfMemoryError) {
  BaseFile* f = BaseFile::Alloc();
  ASSERT_TRUE(f->Open(At("oom"), FILEOPEN_WRITE, FILEDIALOG_NONE, BYTEORDER_BIG_ENDIAN));
  // Makes the next allocation fail, which is the one WriteString needs for its bytes.
  host.memory().failAllocation(0);
  EXPECT_FALSE(f->WriteString(String("text")));
  EXPECT_EQ(f->GetError(), -7);
  // The memory is obtained before anything is written, so no count without its text is left in the
  // file.
  EXPECT_EQ(f->GetLength(), 0);
  BaseFile::Free(f);

  WriteFile("text", BytesOf<int32>(2, BYTEORDER_BIG_ENDIAN) + ByteList{'x', 0});
  // Free has cleared the pointer, so it can take the next file.
  f = Reading(At("text"), BYTEORDER_BIG_ENDIAN);
  host.memory().failAllocation(0);
  String s;
  EXPECT_FALSE(f->ReadString(&s));
  EXPECT_EQ(f->GetError(), FILEERROR_OUTOFMEMORY);
  BaseFile::Free(f);
}

TEST_F(BaseFileTest, OpeningAMissingFileOrAFolderFails) {
  fs::create_directory(dir / "folder");
  for (const char* name : {"missing", "folder", "no/such/place"}) {
    SCOPED_TRACE(name);
    BaseFile* f = BaseFile::Alloc();
    EXPECT_FALSE(f->Open(At(name), FILEOPEN_READ, FILEDIALOG_NONE));
    EXPECT_EQ(f->GetError(), FILEERROR_OPEN);
    int32 v = 0;
    // A file that did not open stays usable as an object: reads and writes on it fail instead of
    // crashing.
    EXPECT_FALSE(f->ReadLong(&v));
    EXPECT_FALSE(f->WriteLong(1));
    BaseFile::Free(f);
  }
  // Opening for reading must not create the file it fails to find.
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(BaseFileTest, ReadingPastTheEndFailsAndKeepsTheFirstError) {
  WriteFile("short", ByteList{1, 2, 3});
  BaseFile* f = Reading(At("short"), BYTEORDER_BIG_ENDIAN);
  int32 v = 0x55;
  EXPECT_FALSE(f->ReadLong(&v));
  // Three bytes are too few for a number, and the variable keeps its old value instead of a partly
  // filled one.
  EXPECT_EQ(v, 0x55);
  EXPECT_EQ(f->GetError(), FILEERROR_READ);
  // This seek fails too, but the error stays the one from the read: the first error holds until
  // SetError clears it.
  EXPECT_FALSE(f->Seek(-10));
  EXPECT_EQ(f->GetError(), FILEERROR_READ);
  f->SetError(FILEERROR_NONE);
  EXPECT_TRUE(f->Seek(0, FILESEEK_START));

  unsigned char buffer[8] = {};
  // A short read is no error here; the result says how many bytes came, three of the eight asked
  // for.
  EXPECT_EQ(f->TryReadBytes(buffer, 8), 3);
  EXPECT_EQ(f->GetError(), FILEERROR_NONE);
  EXPECT_EQ(buffer[2], 3);
  EXPECT_FALSE(f->WriteLong(1));  // opened for reading
  EXPECT_EQ(f->GetError(), FILEERROR_WRITE);
  BaseFile::Free(f);
}

TEST_F(BaseFileTest, ReadWriteAndAppendKeepWhatIsThere) {
  WriteFile("f", ByteList{1, 2, 3, 4});
  BaseFile* f = BaseFile::Alloc();
  ASSERT_TRUE(f->Open(At("f"), FILEOPEN_READWRITE, FILEDIALOG_NONE));
  EXPECT_TRUE(f->Seek(1, FILESEEK_START));
  // Replaces the second byte and leaves the rest, so the file holds 1, 9, 3, 4 and the position is
  // 2.
  EXPECT_TRUE(f->WriteUChar(9));
  UChar next = 0;
  // C streams need a seek or flush when changing between writing and reading, so the file class
  // has to see to that itself, here and for the write that follows.
  EXPECT_TRUE(f->ReadUChar(&next));  // straight after the write, no seek between
  EXPECT_EQ(next, 3);
  EXPECT_TRUE(f->WriteUChar(8));
  EXPECT_TRUE(f->Close());
  // The same object is opened again after Close. Appending puts the 5 behind the four bytes
  // already there.
  ASSERT_TRUE(f->Open(At("f"), FILEOPEN_APPEND, FILEDIALOG_NONE));
  EXPECT_TRUE(f->WriteUChar(5));
  // Freed without Close, and the appended byte must still reach the disk.
  BaseFile::Free(f);
  EXPECT_EQ(ReadFile("f"), (ByteList{1, 9, 3, 8, 5}));
}

TEST_F(BaseFileTest, AFailedOpenIsReportedWhenTheCallerAsksForIt) {
  BaseFile* f = BaseFile::Alloc();
  EXPECT_FALSE(f->Open(At("missing"), FILEOPEN_READ, FILEDIALOG_NONE));
  // The error is kept in the file either way; only the dialog setting decides whether the host is
  // told. The second attempt, with FILEDIALOG_ANY, adds exactly one report.
  EXPECT_TRUE(host.journal().events("error").empty());
  EXPECT_FALSE(f->Open(At("missing"), FILEOPEN_READ, FILEDIALOG_ANY));
  EXPECT_EQ(host.journal().events("error").size(), 1u);
  BaseFile::Free(f);
}

}  // namespace
