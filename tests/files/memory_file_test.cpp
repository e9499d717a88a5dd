// Memory files: a Filename that writes into a MemoryFileStruct or reads the caller's bytes.
#include <cstring>

#include "files_fixture.h"
#include "hxf_file.h"
#include "hxf_hyperfile.h"
#include "hxf_memory.h"
#include "hxf_memoryfile.h"

namespace {

using MemoryFileTest = FilesTest;

// Asks for the data without the take flag, so the memory file keeps what it holds, and returns a
// copy that stays valid once the memory file is emptied or freed. An empty memory file gives a
// size of 0 and so an empty list.
ByteList DataOf(MemoryFileStruct* m) {
  void* data = nullptr;
  int64 size = -1;
  m->GetData(data, size);
  const auto* bytes = static_cast<const unsigned char*>(data);
  return ByteList(bytes, bytes + size);
}

TEST_F(MemoryFileTest, AFileWrittenIntoMemoryReadsBackFromIt) {
  MemoryFileStruct* m = MemoryFileStruct::Alloc();
  Filename name;
  name.SetMemoryWriteMode(m);
  BaseFile* f = BaseFile::Alloc();
  ASSERT_TRUE(f->Open(name, FILEOPEN_WRITE, FILEDIALOG_NONE, BYTEORDER_LITTLE_ENDIAN));
  EXPECT_TRUE(f->WriteLong(0x01020304) && f->WriteString(String("ab")));
  EXPECT_TRUE(f->Close());
  ByteList written = DataOf(m);
  // Little endian puts 0x01020304 down as 4, 3, 2, 1. The string follows as a four-byte length of
  // 3, which counts the terminator, then 'a', 'b' and 0.
  EXPECT_EQ(written, (ByteList{4, 3, 2, 1, 3, 0, 0, 0, 'a', 'b', 0}));
  // The write must leave no file on disk, not even a temporary one in the test's folder.
  EXPECT_TRUE(fs::is_empty(dir));

  Filename reading;
  reading.SetMemoryReadMode(written.data(), int64(written.size()));
  written.assign(written.size(), 0xEE);  // the name keeps a copy of its own
  // Opening through a copy shows that copying a Filename carries its memory read mode along.
  Filename copy(reading);
  ASSERT_TRUE(f->Open(copy, FILEOPEN_READ, FILEDIALOG_NONE, BYTEORDER_LITTLE_ENDIAN));
  int32 v = 0;
  String s;
  EXPECT_TRUE(f->ReadLong(&v) && f->ReadString(&s));
  EXPECT_EQ(v, 0x01020304);
  EXPECT_EQ(Text(s), "ab");
  EXPECT_FALSE(f->Open(copy, FILEOPEN_WRITE, FILEDIALOG_NONE));  // read mode is read only
  BaseFile::Free(f);
  MemoryFileStruct::Free(m);
  EXPECT_EQ(m, nullptr);
}

TEST_F(MemoryFileTest, TheNameOutlivesItsMemoryFileAndTheOtherWayRound) {
  MemoryFileStruct* m = MemoryFileStruct::Alloc();
  auto* name = new Filename;
  name->SetMemoryWriteMode(m);
  // The caller lets go of the memory file before the name is used. The open below must still
  // succeed, so the name cannot depend on the caller's hold on it.
  MemoryFileStruct::Free(m);
  BaseFile* f = BaseFile::Alloc();
  EXPECT_TRUE(f->Open(*name, FILEOPEN_WRITE, FILEDIALOG_NONE));
  EXPECT_TRUE(f->WriteLong(7));
  // The name goes while the file is still open. Close has yet to finish the write, so the open
  // file must hold what it needs without the name.
  delete name;
  EXPECT_TRUE(f->Close());
  BaseFile::Free(f);
}

TEST_F(MemoryFileTest, TakenDataIsAHostBlockAndEmptiesTheMemoryFile) {
  MemoryFileStruct* m = MemoryFileStruct::Alloc();
  Filename name;
  name.SetMemoryWriteMode(m);
  HyperFile* h = HyperFile::Alloc();
  ASSERT_TRUE(h->Open(1, name, FILEOPEN_WRITE, FILEDIALOG_NONE));
  EXPECT_TRUE(h->WriteString(String("in memory")));
  EXPECT_TRUE(h->Close());
  void* data = nullptr;
  int64 size = 0;
  // Counted after the hyper file is closed, so that the rise below comes from the take alone.
  int64 live = host.memory().liveBlocks();
  m->GetData(data, size, MEMORYFILE_TAKE_DATA);
  ASSERT_NE(data, nullptr);
  // The taken data is one more live host block, exactly as large as the size reported. The caller
  // now owns it and gives it back with GeFree.
  EXPECT_EQ(host.memory().liveBlocks(), live + 1);
  EXPECT_EQ(host.memory().sizeOf(data), size);
  EXPECT_TRUE(DataOf(m).empty());

  Filename reading;
  reading.SetMemoryReadMode(data, size);
  // Freed before the name is opened: the read must work from the name's own copy, not from this
  // block.
  GeFree(data);
  ASSERT_TRUE(h->Open(1, reading, FILEOPEN_READ, FILEDIALOG_NONE));
  String s;
  EXPECT_TRUE(h->ReadString(&s));
  EXPECT_EQ(Text(s), "in memory");
  HyperFile::Free(h);
  MemoryFileStruct::Free(m);
}

TEST_F(MemoryFileTest, AnEmptyReadModeReadsNothing) {
  Filename name;
  // A null pointer with size 0 is a valid read mode: the open succeeds, the length is 0 and the
  // first read fails.
  name.SetMemoryReadMode(nullptr, 0);
  BaseFile* f = BaseFile::Alloc();
  ASSERT_TRUE(f->Open(name, FILEOPEN_READ, FILEDIALOG_NONE));
  EXPECT_EQ(f->GetLength(), 0);
  UChar c;
  EXPECT_FALSE(f->ReadUChar(&c));
  BaseFile::Free(f);
}

}  // namespace
